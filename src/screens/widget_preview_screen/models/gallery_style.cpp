/*
 * Builds the gallery's two easing curves as single cubic Bézier segments from Qt's implied start
 * (0, 0) to (1, 1), so progress runs from 0 to 1.
 */
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QPointF>

namespace GalleryStyle {

namespace {
QEasingCurve bezier(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}
} // namespace

QEasingCurve easeInOut() { return bezier({0.42, 0.0}, {0.58, 1.0}); }
QEasingCurve easeOut() { return bezier({0.0, 0.0}, {0.58, 1.0}); }

} // namespace GalleryStyle
