/*
 * Paints an icon centred on a faint shape of the same colour, in a widget whose fixed size comes
 * from the icon size and padding.
 */
#include "screens/widget_preview_screen/components/tinted_icon_box.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QPainter>

namespace Gallery {

TintedIconBox::TintedIconBox(const QString &icon, int iconSize, const QColor &color, int padding, int radius,
                             QWidget *parent)
    : QWidget(parent), m_icon(icon), m_iconSize(iconSize), m_color(color), m_radius(radius) {
    // An icon of 24 with padding 12 gives a box of 24 + 24 = 48.
    setFixedSize(iconSize + 2 * padding, iconSize + 2 * padding);
}

TintedIconBox *TintedIconBox::primary(const QString &icon, int iconSize, int padding, int radius, QWidget *parent) {
    // The invalid colour acts as a marker that paintEvent() resolves.
    return new TintedIconBox(icon, iconSize, QColor(), padding, radius, parent);
}

void TintedIconBox::paintEvent(QPaintEvent *) {
    // Looked up on each paint, so no theme colour is stored that could go stale.
    const QColor color = m_color.isValid() ? m_color : GalleryTheme::of(this).primary;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(KitPaint::withOpacity(color, 0.1));
    if (m_radius < 0)
        p.drawEllipse(QRectF(rect()));
    else
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    const QPointF c = QRectF(rect()).center();
    // Halving in floating point keeps odd icon sizes centred.
    Icons::paint(p, QRectF(c.x() - m_iconSize / 2.0, c.y() - m_iconSize / 2.0, m_iconSize, m_iconSize), m_icon, color);
}

} // namespace Gallery
