#pragma once

#include <QAbstractAnimation>
#include <QCoreApplication>

// Drives every Qt animation by a clock the test moves by hand, so an
// animation can be checked at chosen times without waiting.
//
// Qt's animation timer counts a driver's elapsed() from the driver's latest
// start (it restarts its own reference to zero whenever animations start
// after a pause), so the time handed out here is the clock's distance from
// that start. A freshly started animation joins the running set only after
// two queued calls; advance() delivers them before moving the clock, so a
// step moves every animation started before it by exactly `ms`. Like a real
// driver it ticks only while running: a tick of a stopped driver would make
// Qt start it again without resetting its own reference to zero.
class ManualAnimationDriver : public QAnimationDriver {
public:
    ManualAnimationDriver() { install(); }
    ~ManualAnimationDriver() override { uninstall(); }

    qint64 elapsed() const override { return m_now - m_startedAt; }

    void start() override {
        m_startedAt = m_now;
        QAnimationDriver::start();
    }

    void advance(int ms) {
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (isRunning()) advanceAnimation();
        m_now += ms;
        if (isRunning()) advanceAnimation();
    }

private:
    qint64 m_now = 0;
    qint64 m_startedAt = 0;
};
