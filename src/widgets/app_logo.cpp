#include "widgets/app_logo.h"

#include "kit/icons.h"
#include "theme/app_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

AppLogo::AppLogo(int size, QWidget *parent) : QWidget(parent) { setFixedSize(size, size); }

void AppLogo::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, c.primary);
    fill.setColorAt(1, c.primaryContainer);
    QPainterPath shape;
    shape.addRoundedRect(r, r.width() * 0.28, r.width() * 0.28);
    p.fillPath(shape, fill);
    const qreal inset = r.width() * 0.2;
    Icons::paint(p, r.adjusted(inset, inset, -inset, -inset), QStringLiteral("rocket_launch"), c.onPrimary);
}
