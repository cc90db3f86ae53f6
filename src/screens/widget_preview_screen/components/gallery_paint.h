#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Painting steps the gallery's components share.
namespace GalleryPaint {

// Width of a row of a glyph, a gap and a label (no label: the glyph alone).
double iconLabelWidth(const QString &icon, int iconSize, const QString &label, const QFont &font, double gap);
// Paints that row centred in rect, in one colour.
void iconLabel(QPainter &painter, const QRectF &rect, const QString &icon, int iconSize, const QString &label,
               const QFont &font, const QColor &color, double gap);

// The label weight of buttons and list rows.
QFont labelFont(int pixelSize = 16);

} // namespace GalleryPaint
