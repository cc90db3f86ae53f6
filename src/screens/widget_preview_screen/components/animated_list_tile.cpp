/*
 * A list tile that fades to a highlighted look while held down. Press and release drive one
 * animator between 0 and 1, and paintEvent() blends fill and outline by its value; the icon and
 * texts are child widgets laid out on top.
 */
#include "screens/widget_preview_screen/components/animated_list_tile.h"

#include "kit/kit_paint.h"
#include "kit/progress_animator.h"
#include "screens/widget_preview_screen/components/tinted_icon_box.h"
#include "screens/widget_preview_screen/components/two_line_text.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QHBoxLayout>
#include <QPainter>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr int kMargin = 4;
constexpr int kPadding = 12;
constexpr int kRadius = 12;
} // namespace

AnimatedListTile::AnimatedListTile(const QString &title, const QString &subtitle, const QString &icon, QWidget *parent)
    : QAbstractButton(parent), m_animator(new ProgressAnimator(this, tileMs, QEasingCurve::Linear)) {
    auto *row = new QHBoxLayout(this);
    // The painted card is inset by kMargin above and below, so the content needs 4 + 12 = 16 there
    // to sit 12 inside its edge.
    row->setContentsMargins(kPadding, kMargin + kPadding, kPadding, kMargin + kPadding);
    row->setSpacing(12);
    auto *glyph = TintedIconBox::primary(icon, 20, 8, 8);
    // Without this the glyph could receive the mouse events itself instead of leaving them to the
    // tile.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph);
    row->addWidget(new TwoLineText(title, GalleryTheme::font(titleMedium, QFont::Medium), subtitle,
                                   GalleryTheme::font(bodyMedium)),
                   1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::pressed, m_animator, [this] { m_animator->animateTo(1.0); });
    // Qt also emits released when the pointer is dragged off a held button, so the highlight fades
    // then too.
    connect(this, &QAbstractButton::released, m_animator, [this] { m_animator->animateTo(0.0); });
}

double AnimatedListTile::progress() const { return m_animator->value(); }

void AnimatedListTile::paintEvent(QPaintEvent *) {
    const GalleryTheme &theme = GalleryTheme::of(this);
    const double t = progress();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(KitPaint::mix(theme.card, KitPaint::withOpacity(theme.primary, 0.1), t));
    p.setPen(QPen(KitPaint::mix(KitPaint::withOpacity(theme.outline, 0.1), theme.primary, t), 1));
    // In a tile 64 high the outline runs from 4.5 to 59.5, which leaves a gap between stacked
    // tiles.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, kMargin + 0.5, -0.5, -kMargin - 0.5), kRadius, kRadius);
}

} // namespace Gallery
