#pragma once

#include <QImage>

class QPainter;
class QPainterPath;
class QWidget;

// Frosted glass: paints, inside `clip` (in the widget's coordinates), a
// Gaussian-blurred copy of what lies behind `widget` - its ancestors' own
// painting and the siblings stacked under it, up to the window. The widget's
// own children are not part of it. Call from the widget's paintEvent.
namespace BackdropBlur {

void paint(QPainter &painter, QWidget *widget, const QPainterPath &clip, double sigma);

// A Gaussian blur of `image` (any format) with `sigma` in the image's
// pixels, approximated by three box blurs; edges clamp.
QImage blurred(const QImage &image, double sigma);

} // namespace BackdropBlur
