#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QString;

// Painting steps several kit widgets share.
namespace KitPaint {

// A soft drop shadow under a rounded rectangle, drawn as stacked translucent
// layers that spread up to `elevation` pixels (keep that much room around).
void shadow(QPainter &painter, const QRectF &rect, qreal radius, int elevation, const QColor &tone);

// One tab of a row of underlined tabs, in the painter's font: the label
// centred above the line's place, in the secondary colour over a line of it
// `lineHeight` thick for the current tab, in the muted text colour otherwise.
void underlinedTab(QPainter &painter, const QRect &tab, const QString &label, bool current, int lineHeight);

// The keyboard focus around a rounded rectangle: a 2 px line in the
// secondary colour, inside rect.
void focusRing(QPainter &painter, const QRectF &rect, qreal radius);

// Linear blend from a (t = 0) to b (t = 1), alpha included.
QColor mix(const QColor &a, const QColor &b, double t);

// The colour with its alpha scaled by opacity (0..1).
QColor withOpacity(QColor color, double opacity);

} // namespace KitPaint
