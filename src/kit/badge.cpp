/*
 * Paints a short text on a rounded fill and, once attached, keeps itself placed beside a target
 * widget. The target's events arrive through an event filter and lead to follow, which recomputes
 * size, position and visibility from scratch. The text drives the size, so changing it runs the
 * same step.
 */
#include "kit/badge.h"

#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QEvent>
#include <QPainter>

using namespace ThemeMetrics;

namespace {
constexpr int kHorizontalPadding = 7;
} // namespace

Badge::Badge(const QString &text, QWidget *parent) : QWidget(parent), m_text(text) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Badge::setText(const QString &text) {
    m_text = text;
    updateGeometry();
    // No layout resizes a floating badge, so the new text width has to be applied here.
    if (m_target) follow();
    update();
}

void Badge::setColorRoles(ThemeColorRole background, ThemeColorRole foreground) {
    m_background = background;
    m_foreground = foreground;
    update();
}

QFont Badge::badgeFont() const {
    QFont f = font();
    f.setPixelSize(badgeFontPixelSize);
    f.setWeight(QFont::DemiBold);
    return f;
}

QSize Badge::sizeHint() const {
    return {QFontMetrics(badgeFont()).horizontalAdvance(m_text) + 2 * kHorizontalPadding, badgeHeight};
}

void Badge::attachTo(QWidget *target) {
    m_target = target;
    // A target without a parent can only hold the badge inside its own bounds.
    setParent(target->parentWidget() ? target->parentWidget() : target);
    target->installEventFilter(this);
    follow();
}

bool Badge::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
        }
    }
    // The target's event is passed on, so watching it does not stop the target from handling it.
    return QWidget::eventFilter(watched, event);
}

void Badge::follow() {
    if (!m_target) return;
    resize(sizeHint());
    if (parentWidget() == m_target) { // inside the target: its top-right corner
        move(m_target->width() - width(), 0);
        raise();
        return;
    }
    // Sits past the target's right edge, lifted by half its height.
    const QRect target = m_target->geometry();
    // For a target at (10, 20) and 100 wide, right() is 109, so a badge 18 high lands at (111,
    // 11).
    move(target.right() + 2, target.top() - height() / 2);
    // Reparenting hid the badge, so this also shows it the first time. Asking relative to the
    // parent follows the target's own hiding, even before the window is on screen.
    setVisible(m_target->isVisibleTo(parentWidget()));
    raise();
}

void Badge::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The roles are member pointers, resolved against the current theme at each paint, so no
    // colour is stored.
    p.setBrush(c.*m_background);
    // Centres the band when the widget is taller than the badge; at the exact height the offset is
    // 0.
    const QRectF r(0, (height() - badgeHeight) / 2.0, width(), badgeHeight);
    p.drawRoundedRect(r, badgeRadius, badgeRadius);
    p.setFont(badgeFont());
    p.setPen(c.*m_foreground);
    p.drawText(r, Qt::AlignCenter, m_text);
}
