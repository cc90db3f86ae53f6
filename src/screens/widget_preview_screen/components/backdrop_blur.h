#pragma once

#include <QColor>
#include <QImage>

class QPainter;
class QPainterPath;
class QWidget;

// Frosted glass: paints, inside `clip` (in the widget's coordinates), a
// Gaussian-blurred copy of what lies behind `widget` - its ancestors' own
// painting and the siblings stacked under it, up to the window. The widget's
// own children are not part of it. A `veil` colour (usually translucent) is
// laid over the blur before it is drawn, so the glass's tint costs no second
// pass over the screen. Call from the widget's paintEvent.
namespace BackdropBlur {

void paint(QPainter &painter, QWidget *widget, const QPainterPath &clip, double sigma, const QColor &veil = {});

// A Gaussian blur of `image` (any format) with `sigma` in the image's
// pixels, approximated by three box blurs; edges clamp.
QImage blurred(const QImage &image, double sigma);

} // namespace BackdropBlur
