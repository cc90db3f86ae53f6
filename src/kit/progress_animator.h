#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

class QWidget;

// The one animation of a kit widget: a progress value between 0 and 1 that
// moves towards a target and repaints its owner on every step. While the
// owner is not visible, changes apply at once (nothing to animate on screen).
class ProgressAnimator : public QObject {
    Q_OBJECT
public:
    // The owner must outlive the animator (make it the animator's parent).
    ProgressAnimator(QWidget *owner, int durationMs, QEasingCurve curve = QEasingCurve::InOutCubic);

    double value() const { return m_value; }
    double target() const { return m_target; }
    bool isRunning() const;

    // Moves from the current value; a partial distance takes a partial time.
    void animateTo(double target);
    void jumpTo(double target);
    // Runs 0 -> 1 over and over (spinners); stop() ends it.
    void loop();
    void stop();

signals:
    void valueChanged(double value);
    // The value reached its target (not emitted while looping).
    void finished();

private:
    void apply(double value);

    QWidget *m_owner;
    QVariantAnimation m_animation;
    int m_durationMs;
    double m_value = 0.0;
    double m_target = 0.0;
};
