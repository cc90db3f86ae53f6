/*
 * Lays out a glyph and two lines of text as child widgets, and paints the press tint and the
 * chevron itself. The angle is not stored: paintEvent calls the function given to the constructor,
 * so the owner must call update whenever the result changes. That function must not be empty,
 * since calling an empty std::function throws.
 */
#include "screens/widget_preview_screen/components/expandable_tile_header.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/components/gallery_icon.h"
#include "screens/widget_preview_screen/components/two_line_text.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QHBoxLayout>
#include <QPainter>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr int kPadding = 16;
constexpr int kChevron = 16;
constexpr int kIconSize = 24;
} // namespace

ExpandableTileHeader::ExpandableTileHeader(const QString &title, const QString &subtitle, const QString &icon,
                                           std::function<double()> turns, QWidget *parent)
    : QAbstractButton(parent), m_turns(std::move(turns)) {
    auto *row = new QHBoxLayout(this);
    // The right margin is 16 + 16 + 8 = 40, which keeps the text 8 px clear of the painted
    // chevron.
    row->setContentsMargins(kPadding, kPadding, kPadding + kChevron + 8, kPadding);
    row->setSpacing(16);
    auto *glyph = new GalleryIcon(icon, kIconSize, &GalleryTheme::primary);
    // Lets a press on the glyph reach the button beneath.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph);
    row->addWidget(
        new TwoLineText(title, GalleryTheme::font(titleMedium, QFont::Medium), subtitle, GalleryTheme::font(bodySmall)),
        1);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ExpandableTileHeader::paintEvent(QPaintEvent *) {
    const GalleryTheme &theme = GalleryTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Must come before the translate below, as rect() is in the widget's own coordinates.
    if (isDown()) p.fillRect(rect(), KitPaint::withOpacity(theme.onSurface, 0.08));
    const QPointF centre(width() - kPadding - kChevron / 2.0, height() / 2.0);
    // Moving the origin to the chevron's centre first makes it turn in place; 0.25 turns gives 90
    // degrees.
    p.translate(centre);
    p.rotate(360.0 * m_turns());
    Icons::paint(p, QRectF(-kChevron / 2.0, -kChevron / 2.0, kChevron, kChevron), QStringLiteral("expand_more"),
                 theme.onSurface);
}

} // namespace Gallery
