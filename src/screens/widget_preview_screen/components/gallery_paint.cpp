/*
 * Measures and paints a row made of a glyph, a gap and a label, where either part may be empty.
 */
#include "screens/widget_preview_screen/components/gallery_paint.h"

#include "kit/icons.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace GalleryPaint {

double iconLabelWidth(const QString &icon, int iconSize, const QString &label, const QFont &font, double gap) {
    const double text = label.isEmpty() ? 0 : gap + QFontMetricsF(font).horizontalAdvance(label);
    return (icon.isEmpty() ? 0 : iconSize) + text;
}

void iconLabel(QPainter &painter, const QRectF &rect, const QString &icon, int iconSize, const QString &label,
               const QFont &font, const QColor &color, double gap) {
    const double width = iconLabelWidth(icon, iconSize, label, font, gap);
    // In a rect from 0 to 200, a 20 px glyph, a gap of 8 and a 52 px label make 80, so the glyph
    // starts at 60 and the label at 88.
    double x = rect.center().x() - width / 2;
    if (!icon.isEmpty()) {
        Icons::paint(painter, QRectF(x, rect.center().y() - iconSize / 2.0, iconSize, iconSize), icon, color);
        x += iconSize + gap;
    }
    if (label.isEmpty()) return;
    // The font and pen set for the label are undone afterwards, so the caller's painter keeps its
    // own.
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(x, rect.top(), rect.right() - x + 1, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     label);
    painter.restore();
}

QFont labelFont(int pixelSize) { return GalleryTheme::font(pixelSize, QFont::DemiBold); }

} // namespace GalleryPaint
