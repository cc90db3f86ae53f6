/*
 * Holds stateless drawing helpers. Those that need theme colours read the current theme at each
 * call, so a repaint after a theme switch picks up the new ones.
 */
#include "kit/kit_paint.h"

#include "theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace KitPaint {

void focusRing(QPainter &painter, const QRectF &rect, qreal radius) {
    constexpr qreal width = 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::current().colors.secondary, width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so moving the path in by half the width, 1 px, keeps the whole
    // line inside rect.
    const qreal inset = width / 2;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

void underlinedTab(QPainter &painter, const QRect &tab, const QString &label, bool current, int lineHeight) {
    const ThemeColors &colors = AppTheme::current().colors;
    painter.setPen(current ? colors.secondary : colors.mutedText);
    painter.drawText(tab.adjusted(0, 0, 0, -lineHeight), Qt::AlignCenter | Qt::TextShowMnemonic, label);
    // QRect::bottom() is the last row inside the rect: for top 0, height 40 and a line of 2 it is
    // 39, so the fill starts at 38 and covers rows 38 and 39.
    if (current)
        painter.fillRect(QRect(tab.left(), tab.bottom() + 1 - lineHeight, tab.width(), lineHeight), colors.secondary);
}

void shadow(QPainter &painter, const QRectF &rect, qreal radius, int elevation, const QColor &tone) {
    if (elevation <= 0) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    const QRectF base = rect.translated(0, elevation * 0.35);
    // Goes from the widest, faintest layer inwards, and the overlaps add up towards the rectangle.
    // At elevation 4 the first layer spreads 2.4 px at opacity 0.0064, the last 0.6 px at 0.1024.
    for (int i = elevation; i >= 1; --i) {
        const double falloff = 1.0 - double(i) / (elevation + 1);
        painter.setBrush(withOpacity(tone, 0.16 * falloff * falloff));
        const QRectF r = base.adjusted(-i * 0.6, -i * 0.6, i * 0.6, i * 0.6);
        painter.drawRoundedRect(r, radius + i * 0.6, radius + i * 0.6);
    }
    painter.restore();
}

QColor mix(const QColor &a, const QColor &b, double t) {
    const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                            lerp(a.alphaF(), b.alphaF()));
}

QColor withOpacity(QColor color, double opacity) {
    // Scales the alpha already there: a half transparent colour at opacity 0.5 ends at 0.25.
    color.setAlphaF(color.alphaF() * qBound(0.0, opacity, 1.0));
    return color;
}

} // namespace KitPaint
