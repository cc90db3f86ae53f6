/*
 * Paints a filled rounded button over a shadow in its own colour. The constructor sets aside the
 * shadow's room as contents margins, sizeHint adds those margins round the padded icon and label,
 * and paintFace fills the contentsRect they leave, so the three must stay in step.
 */
#include "screens/widget_preview_screen/components/animated_press_button.h"

#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/components/gallery_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QPainter>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr int kShadow = 12; // room for the shadow's blur
constexpr int kPadding = 24;
} // namespace

AnimatedPressButton::AnimatedPressButton(const QString &label, const QString &icon, const QColor &color,
                                         QWidget *parent)
    : PressScaleButton(pressScale, parent), m_icon(icon), m_color(color) {
    setText(label);
    // Gives 12 at the sides, 6 above and 18 below, so the face sits 6 px above the widget's
    // middle.
    setContentsMargins(kShadow, kShadow / 2, kShadow, kShadow * 3 / 2);
}

QSize AnimatedPressButton::sizeHint() const {
    const double row = GalleryPaint::iconLabelWidth(m_icon, buttonIcon, text(), GalleryPaint::labelFont(), iconGap);
    const QMargins m = contentsMargins();
    return {int(row) + 2 * kPadding + m.left() + m.right(), buttonHeight + m.top() + m.bottom()};
}

void AnimatedPressButton::paintFace(QPainter &p) {
    const QRectF box = contentsRect();
    // Painted first so that the face covers its inner part.
    KitPaint::shadow(p, box, buttonRadius, kShadow, m_color);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawRoundedRect(box, buttonRadius, buttonRadius);
    GalleryPaint::iconLabel(p, box, m_icon, buttonIcon, text(), GalleryPaint::labelFont(), QColor(white), iconGap);
}

} // namespace Gallery
