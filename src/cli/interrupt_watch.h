#pragma once

#include "environment_managers/process_stopper.h"

#include <QString>
#include <csignal>
#include <memory>

class QSocketNotifier;

// Turns Ctrl-C (SIGINT) into a stop of a headless command's long run, on the
// event loop: the signal handler only writes a byte to a socket pair that a
// notifier watches; the notifier prints `message` on standard error and stops
// the stopper (the running child's process group ends). The previous handler
// comes back when the watch goes away. One watch at a time.
class InterruptWatch {
public:
    // The exit code of a command that was interrupted.
    static constexpr int exitCode = 128 + SIGINT;

    InterruptWatch(ProcessStopper stopper, QString message);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch &) = delete;
    InterruptWatch &operator=(const InterruptWatch &) = delete;

    bool interrupted() const { return m_interrupted; }

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous = {};
    bool m_interrupted = false;
};
