/*
 * Drives one number through a QVariantAnimation and hands each step to apply(), which stores it,
 * repaints the owner and tells listeners. Runs towards a target and endless loops share the same
 * animation object, so each start sets its duration, end values and loop count anew.
 */
#include "kit/progress_animator.h"

#include <QWidget>
#include <cmath>

ProgressAnimator::ProgressAnimator(QWidget *owner, int durationMs, QEasingCurve curve)
    : QObject(owner), m_owner(owner), m_durationMs(durationMs) {
    m_animation.setEasingCurve(curve);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { apply(v.toDouble()); });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        apply(m_target);
        emit finished();
    });
}

bool ProgressAnimator::isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }

void ProgressAnimator::animateTo(double target) {
    m_target = target;
    m_animation.stop();
    // Undoes the endless count that loop() leaves behind.
    m_animation.setLoopCount(1);
    const double distance = std::abs(target - m_value);
    if (!m_owner->isVisible() || distance < 1e-6 || m_durationMs <= 0) {
        jumpTo(target);
        return;
    }
    // Time is in proportion to distance: with 200 ms for the full range, going from 0.25 to 1
    // takes 150 ms. The minimum of 1 covers tiny distances that round to 0.
    m_animation.setDuration(qMax(1, int(std::lround(m_durationMs * distance))));
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(target);
    m_animation.start();
}

void ProgressAnimator::jumpTo(double target) {
    m_animation.stop();
    m_target = target;
    apply(target);
    emit finished();
}

void ProgressAnimator::loop() {
    // A loop already under way keeps its phase instead of starting again at 0.
    if (m_animation.state() == QAbstractAnimation::Running && m_animation.loopCount() < 0) return;
    m_animation.stop();
    m_animation.setDuration(m_durationMs);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setLoopCount(-1);
    m_animation.start();
}

void ProgressAnimator::stop() { m_animation.stop(); }

void ProgressAnimator::apply(double value) {
    m_value = value;
    m_owner->update();
    emit valueChanged(value);
}
