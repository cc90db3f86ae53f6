/*
 * Paints a glyph over a circle of its own colour at a tenth of the opacity, both derived from one
 * fixed size.
 */
#include "screens/widget_preview_screen/components/bouncing_icon_button.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QPainter>

namespace Gallery {

BouncingIconButton::BouncingIconButton(const QString &icon, const QColor &color, int size, QWidget *parent)
    : PressScaleButton(GalleryStyle::bounceScale, parent), m_icon(icon), m_color(color), m_size(size) {
    setFixedSize(size, size);
}

void BouncingIconButton::paintFace(QPainter &p) {
    const QRectF circle = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(KitPaint::withOpacity(m_color, 0.1));
    p.drawEllipse(circle);
    const double glyph = m_size / 2.0;
    // The glyph is half the widget and centred: a size of 48 gives a 24 px glyph starting at 24 -
    // 12 = 12.
    Icons::paint(p, QRectF(circle.center() - QPointF(glyph, glyph) / 2, QSizeF(glyph, glyph)), m_icon, m_color);
}

} // namespace Gallery
