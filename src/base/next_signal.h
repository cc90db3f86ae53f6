#pragma once

#include "base/errors.h"

#include <QCoreApplication>
#include <QObject>
#include <atomic>
#include <coroutine>
#include <memory>

// `co_await nextSignal(object, &Class::signal)` waits for the next emission of
// the signal and goes on from the event loop, never inside the emitter's call.
// It throws StateError when the object is destroyed first, so a coroutine
// waiting on its own object does not go on to touch it.
//
// The resume comes later than the emission, from the event loop: the object
// may be destroyed in between, and then nothing reports it. Whatever the
// coroutine touches after the co_await must outlive the resume, not only the
// emission (hold it by a shared owner, or re-check a QPointer).
//
// QCoro's qCoro(object, signal) is not used for this: it queues one call per
// emission, and a second emission queued before the first is handled reaches a
// waiter that has already gone on and freed itself. This wait takes the first
// emission only and drops its connections at once.

namespace detail {

class SignalWait : public std::enable_shared_from_this<SignalWait> {
public:
    std::coroutine_handle<> waiter;
    QMetaObject::Connection signalled;
    QMetaObject::Connection destroyed;
    bool objectDestroyed = false;

    // Called from whichever thread emitted; the waiter resumes on the main thread.
    void end(bool byDestruction) {
        if (m_ended.exchange(true)) return;
        objectDestroyed = byDestruction;
        QObject::disconnect(signalled);
        QObject::disconnect(destroyed);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self = shared_from_this()] { self->waiter.resume(); }, Qt::QueuedConnection);
    }

private:
    std::atomic<bool> m_ended = false;
};

} // namespace detail

template <typename T, typename Signal>
class NextSignal {
public:
    NextSignal(T *object, Signal signal) : m_object(object), m_signal(signal) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiter) {
        m_wait = std::make_shared<detail::SignalWait>();
        m_wait->waiter = waiter;
        const std::shared_ptr<detail::SignalWait> wait = m_wait;
        m_wait->signalled = QObject::connect(m_object, m_signal, [wait] { wait->end(false); });
        m_wait->destroyed = QObject::connect(m_object, &QObject::destroyed, [wait] { wait->end(true); });
    }

    void await_resume() const {
        if (m_wait->objectDestroyed)
            throw StateError(QStringLiteral("The object being waited on was destroyed before it signalled."));
    }

private:
    T *m_object;
    Signal m_signal;
    std::shared_ptr<detail::SignalWait> m_wait;
};

template <typename T, typename Signal>
NextSignal<T, Signal> nextSignal(T *object, Signal signal) {
    return NextSignal<T, Signal>(object, signal);
}
