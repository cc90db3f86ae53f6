/*
 * Starts a linear loop on each show event and stops it on each hide event, so a hidden indicator
 * costs no repaints, and hands subclasses the loop's value as their phase.
 */
#include "kit/looping_indicator.h"

#include "kit/progress_animator.h"
#include "theme/app_theme.h"

LoopingIndicator::LoopingIndicator(int size, int periodMs, ThemeColorRole role, QWidget *parent)
    : QWidget(parent), m_animator(new ProgressAnimator(this, periodMs, QEasingCurve::Linear)), m_size(size),
      m_role(role) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LoopingIndicator::setDiameter(int size) {
    m_size = size;
    updateGeometry();
    update();
}

void LoopingIndicator::setColorRole(ThemeColorRole role) {
    m_role = role;
    update();
}

bool LoopingIndicator::isSpinning() const { return m_animator->isRunning(); }

double LoopingIndicator::phase() const { return m_animator->value(); }

// m_role is a pointer to a ThemeColors member, resolved against the current theme on each call, so
// no stale colour is kept after a theme change.
QColor LoopingIndicator::color() const { return AppTheme::current().colors.*m_role; }

void LoopingIndicator::showEvent(QShowEvent *event) {
    m_animator->loop();
    QWidget::showEvent(event);
}

void LoopingIndicator::hideEvent(QHideEvent *event) {
    m_animator->stop();
    QWidget::hideEvent(event);
}
