/*
 * Draws a gradient-filled rounded square with a glyph on top, either as a fixed-size widget or
 * through the static paint() on a given painter. paintEvent() fetches the current look's colours
 * each time, so a repaint is enough after a theme switch.
 */
#include "widgets/app_logo.h"

#include "kit/icons.h"
#include "theme/app_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

AppLogo::AppLogo(int size, QWidget *parent) : QWidget(parent) { setFixedSize(size, size); }

void AppLogo::paint(QPainter &painter, const QRectF &rect, const ThemeColors &colors) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect.topLeft(), rect.bottomRight());
    fill.setColorAt(0, colors.primary);
    fill.setColorAt(1, colors.primaryContainer);
    QPainterPath shape;
    // Radius and inset scale with the width: a 40 px widget paints into 38 px, giving a radius of
    // 10.64 and a glyph box of 22.8.
    shape.addRoundedRect(rect, rect.width() * 0.28, rect.width() * 0.28);
    painter.fillPath(shape, fill);
    const qreal inset = rect.width() * 0.2;
    Icons::paint(painter, rect.adjusted(inset, inset, -inset, -inset), QStringLiteral("rocket_launch"),
                 colors.onPrimary);
    painter.restore();
}

void AppLogo::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paint(p, QRectF(rect()).adjusted(1, 1, -1, -1), AppTheme::current().colors);
}
