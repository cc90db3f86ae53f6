/*
 * Runs a button whose width and colours follow its pressed state. Press and release send the
 * animator towards 1 or 0, each new value asks the layout for a new size, and sizeHint and
 * paintEvent read the same progress. The label itself does not fade: it comes and goes at once
 * with isDown().
 */
#include "screens/widget_preview_screen/components/icon_animated_button.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "kit/progress_animator.h"
#include "screens/widget_preview_screen/components/gallery_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QFontMetricsF>
#include <cmath>
#include <QPainter>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr int kPadding = 20;
} // namespace

IconAnimatedButton::IconAnimatedButton(const QString &icon, const QString &label, const QColor &color, QWidget *parent)
    : QAbstractButton(parent), m_animator(new ProgressAnimator(this, decorationMs, QEasingCurve::Linear)), m_icon(icon),
      m_color(color) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // The fixed policy makes a layout use sizeHint as the exact size, so updateGeometry is enough
    // to widen or narrow the button.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const auto follow = [this](bool down) {
        m_animator->animateTo(down ? 1.0 : 0.0);
        // The label's width enters or leaves the hint as soon as the button goes down or up, so
        // the layout is told without waiting for the animator's first step.
        updateGeometry();
    };
    connect(this, &QAbstractButton::pressed, this, [follow] { follow(true); });
    connect(this, &QAbstractButton::released, this, [follow] { follow(false); });
    connect(m_animator, &ProgressAnimator::valueChanged, this, [this] { updateGeometry(); });
}

double IconAnimatedButton::progress() const { return m_animator->value(); }

QSize IconAnimatedButton::sizeHint() const {
    const double gap = iconGap * progress();
    const double label = isLabelShown() ? gap + QFontMetricsF(GalleryPaint::labelFont()).horizontalAdvance(text()) : 0;
    // Rounding up keeps the end of the label from being cut by a fraction of a pixel.
    return {int(std::ceil(2 * kPadding + buttonIcon + label)), buttonHeight};
}

void IconAnimatedButton::paintEvent(QPaintEvent *) {
    const double t = progress();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(KitPaint::mix(KitPaint::withOpacity(m_color, 0.1), m_color, t));
    // The outline fades as the fill grows: its opacity is 0.2 at rest, 0.1 halfway and 0 at full
    // progress.
    p.setPen(QPen(KitPaint::withOpacity(m_color, 0.2 * (1 - t)), 1));
    p.drawRoundedRect(box, buttonRadius, buttonRadius);
    // The glyph turns white as the fill turns into m_color, in which it would otherwise disappear.
    const QColor ink = KitPaint::mix(m_color, QColor(white), t);
    const QRectF glyph(kPadding, (height() - buttonIcon) / 2.0, buttonIcon, buttonIcon);
    Icons::paint(p, glyph, m_icon, ink);
    if (!isLabelShown()) return;
    p.setFont(GalleryPaint::labelFont());
    p.setPen(QColor(white));
    p.drawText(QRectF(glyph.right() + iconGap * t, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace Gallery
