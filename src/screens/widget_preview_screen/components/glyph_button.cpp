/*
 * Paints a square, fixed-size button as a centred glyph over a round tint. Enter and leave events
 * keep the hover flag, the base class keeps the pressed state, and paintEvent combines the two.
 */
#include "screens/widget_preview_screen/components/glyph_button.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"

#include <QPainter>

namespace Gallery {

GlyphButton::GlyphButton(const QString &icon, int iconSize, int box, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_iconSize(iconSize) {
    setFixedSize(box, box);
    setCursor(Qt::PointingHandCursor);
}

void GlyphButton::setIcon(const QString &icon) {
    m_icon = icon;
    // The button's size does not depend on the glyph, so a repaint is enough.
    update();
}

void GlyphButton::enterEvent(QEnterEvent *event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void GlyphButton::leaveEvent(QEvent *event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void GlyphButton::paintEvent(QPaintEvent *) {
    const QColor ink = GalleryTheme::of(this).onSurface;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_hovered || isDown()) {
        p.setPen(Qt::NoPen);
        // The pressed tint replaces the hover tint rather than adding to it.
        p.setBrush(KitPaint::withOpacity(ink, isDown() ? 0.12 : 0.08));
        p.drawEllipse(QRectF(rect()));
    }
    const QPointF c = QRectF(rect()).center();
    // An 18 px glyph in a 24 px box starts at 12 - 9 = 3.
    Icons::paint(p, QRectF(c.x() - m_iconSize / 2.0, c.y() - m_iconSize / 2.0, m_iconSize, m_iconSize), m_icon, ink);
}

} // namespace Gallery
