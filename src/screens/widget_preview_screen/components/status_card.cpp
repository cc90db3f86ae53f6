/*
 * Lays out an icon box and two lines of text in a row and paints the card behind them. A
 * PressTracker on the card supplies both the pressed state that paintEvent() reads and the click
 * that is passed on as tapped(). Colours come from the theme at paint time.
 */
#include "screens/widget_preview_screen/components/status_card.h"

#include "kit/kit_paint.h"
#include "kit/press_tracker.h"
#include "screens/widget_preview_screen/components/tinted_icon_box.h"
#include "screens/widget_preview_screen/components/two_line_text.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QHBoxLayout>
#include <QPainter>

namespace Gallery {

namespace {
constexpr int kRadius = 16;
constexpr int kPadding = 16;
constexpr int kIconPadding = 12;
constexpr int kIconSize = 24;
} // namespace

StatusCard::StatusCard(const QString &title, const QString &subtitle, const QString &icon, const QColor &color,
                       QWidget *parent)
    : QWidget(parent), m_tracker(new PressTracker(this)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(16);
    // The box is 24 + 2 * 12 = 48 square, so with the card's padding the row needs a height of at
    // least 48 + 2 * 16 = 80.
    row->addWidget(new TintedIconBox(icon, kIconSize, color, kIconPadding, GalleryStyle::buttonRadius));
    // The stretch of 1 hands the spare width to the text and keeps the icon at the leading edge.
    row->addWidget(new TwoLineText(title, GalleryTheme::font(GalleryStyle::titleMedium, QFont::DemiBold), subtitle,
                                   GalleryTheme::font(GalleryStyle::bodyMedium)),
                   1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_tracker->setEnabled(true);
    connect(m_tracker, &PressTracker::clicked, this, &StatusCard::tapped);
}

void StatusCard::paintEvent(QPaintEvent *) {
    const GalleryTheme &theme = GalleryTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = m_tracker->isPressed() ? KitPaint::mix(theme.card, theme.onSurface, 0.08) : theme.card;
    p.setBrush(fill);
    p.setPen(QPen(KitPaint::withOpacity(theme.outline, 0.2), 1));
    // A 1 px pen straddles its path, so the half-pixel inset keeps the whole outline inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace Gallery
