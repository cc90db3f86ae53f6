/*
 * Paints a rounded background behind a column of content. The setters only store a value and ask
 * for a repaint; paintEvent settles which fill wins: a gradient of two or more colours, then a
 * theme role, then the plain colour.
 */
#include "screens/widget_preview_screen/components/decorated_box.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Gallery {

namespace {

// Runs clockwise from the top left, with radii in the order top left, top right, bottom right,
// bottom left. arcTo counts angles anticlockwise from three o'clock, hence the negative sweeps.
// Radii are used as given, so two that share a side must fit within it.
QPainterPath roundedPath(const QRectF &r, const double radii[4]) {
    QPainterPath path;
    path.moveTo(r.left() + radii[0], r.top());
    path.lineTo(r.right() - radii[1], r.top());
    path.arcTo(QRectF(r.right() - 2 * radii[1], r.top(), 2 * radii[1], 2 * radii[1]), 90, -90);
    path.lineTo(r.right(), r.bottom() - radii[2]);
    path.arcTo(QRectF(r.right() - 2 * radii[2], r.bottom() - 2 * radii[2], 2 * radii[2], 2 * radii[2]), 0, -90);
    path.lineTo(r.left() + radii[3], r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * radii[3], 2 * radii[3], 2 * radii[3]), 270, -90);
    path.lineTo(r.left(), r.top() + radii[0]);
    path.arcTo(QRectF(r.left(), r.top(), 2 * radii[0], 2 * radii[0]), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

DecoratedBox::DecoratedBox(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void DecoratedBox::setColor(const QColor &color) {
    m_color = color;
    update();
}

void DecoratedBox::setColorRole(QColor GalleryTheme::*role) {
    m_role = role;
    update();
}

void DecoratedBox::setDiagonalGradient(const QList<QColor> &colors) {
    m_gradient = colors;
    update();
}

void DecoratedBox::setBorder(const QColor &color) {
    m_border = color;
    update();
}

void DecoratedBox::setRadii(double topLeft, double topRight, double bottomRight, double bottomLeft) {
    m_radii[0] = topLeft, m_radii[1] = topRight, m_radii[2] = bottomRight, m_radii[3] = bottomLeft;
    update();
}

void DecoratedBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts the centre of the 1 px border on pixel centres, so it stays sharp
    // and inside the widget.
    const QRectF box = m_border.isValid() ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect());
    const QPainterPath path = roundedPath(box, m_radii);
    if (m_gradient.size() > 1) {
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        // Spreads the colours evenly: three land at 0, 0.5 and 1. The size check above also keeps
        // the divisor from being zero.
        for (qsizetype i = 0; i < m_gradient.size(); ++i)
            gradient.setColorAt(double(i) / double(m_gradient.size() - 1), m_gradient[i]);
        p.fillPath(path, gradient);
    } else {
        // The role is looked up at each paint, so it follows the theme; with neither role nor
        // colour set, nothing is filled.
        const QColor fill = m_role ? GalleryTheme::of(this).*m_role : m_color;
        if (fill.isValid()) p.fillPath(path, fill);
    }
    if (m_border.isValid()) p.strokePath(path, QPen(m_border, 1));
}

} // namespace Gallery
