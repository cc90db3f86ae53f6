#pragma once

#include <QAbstractAnimation>
#include <QCoreApplication>

// Drives every Qt animation by a clock the test moves by hand, so an
// animation can be checked at chosen times without waiting.
class ManualAnimationDriver : public QAnimationDriver {
public:
    ManualAnimationDriver() { install(); }
    ~ManualAnimationDriver() override { uninstall(); }

    qint64 elapsed() const override { return m_now; }

    // Lets freshly started animations register and take the current time as
    // their start, then moves the clock.
    void advance(int ms) {
        QCoreApplication::processEvents();
        advanceAnimation();
        m_now += ms;
        advanceAnimation();
    }

private:
    qint64 m_now = 0;
};
