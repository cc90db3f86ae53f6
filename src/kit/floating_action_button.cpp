/*
 * Draws a circular button inside a larger square that leaves room for its shadow, and can pin it
 * to a host's corner. placeBottomRight() watches the host through an event filter, and each resize
 * of the host runs follow(), which works out the position afresh.
 */
#include "kit/floating_action_button.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QEvent>
#include <QPainter>

using namespace ThemeMetrics;

FloatingActionButton::FloatingActionButton(const QString &iconName, QWidget *parent)
    : QAbstractButton(parent), m_iconName(iconName) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(sizeHint());
}

void FloatingActionButton::setIconName(const QString &name) {
    m_iconName = name;
    update();
}

QSize FloatingActionButton::sizeHint() const { return {fabSize + 2 * fabShadowMargin, fabSize + 2 * fabShadowMargin}; }

bool FloatingActionButton::hitButton(const QPoint &pos) const {
    // Compares squared distances, which needs no square root; the square's corners fall outside
    // the radius of fabSize / 2.
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= fabSize * fabSize / 4.0;
}

void FloatingActionButton::placeBottomRight(QWidget *host, int margin) {
    // m_host reads null once the old host is destroyed, so only a living one is released.
    if (m_host) m_host->removeEventFilter(this);
    m_host = host;
    m_margin = margin;
    // setParent() hides the widget, hence the show() at the end. The host must not be null.
    setParent(host);
    host->installEventFilter(this);
    follow();
    show();
}

bool FloatingActionButton::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_host && event->type() == QEvent::Resize) follow();
    return QAbstractButton::eventFilter(watched, event);
}

bool FloatingActionButton::event(QEvent *event) {
    // Qt sends this event after storing the new tool tip, so toolTip() already returns it.
    if (event->type() == QEvent::ToolTipChange) setAccessibleName(toolTip());
    return QAbstractButton::event(event);
}

void FloatingActionButton::follow() {
    // In a host 400 wide with margin 16, the circle's right edge lands at 384, while the shadow's
    // room reaches into the margin.
    resize(sizeHint());
    // The shadow's room is part of the margin, so the circle sits `margin` from the edges.
    move(m_host->width() - width() - m_margin + fabShadowMargin,
         m_host->height() - height() - m_margin + fabShadowMargin);
    // Keeps the button above siblings stacked over it since the last call.
    raise();
}

void FloatingActionButton::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(fabShadowMargin, fabShadowMargin - 2, fabSize, fabSize);
    KitPaint::shadow(p, circle, fabSize / 2.0, isDown() ? fabElevation + 2 : fabElevation, c.shadow);
    QColor fill = isEnabled() ? c.primary : c.divider;
    if (underMouse()) fill = fill.lighter(112);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(circle);
    const qreal glyph = 24;
    Icons::paint(p, QRectF(circle.center().x() - glyph / 2, circle.center().y() - glyph / 2, glyph, glyph), m_iconName,
                 isEnabled() ? c.onPrimary : c.mutedText);
    if (hasFocus()) KitPaint::focusRing(p, circle.adjusted(-3, -3, 3, 3), fabSize / 2.0 + 3);
}
