#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>

// How long a test waits for something asynchronous before it fails. The
// wait ends as soon as the condition holds, so a generous limit costs
// nothing when things work; it only bounds a failing test on a machine as
// busy as a two-core CI runner with other builds beside it.
inline constexpr std::chrono::seconds kWaitLimit{30};

// Runs the event loop until `done` holds or the limit passes; says whether it holds.
template <typename F>
bool waitUntil(F done) {
    const QDeadlineTimer deadline(kWaitLimit);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
