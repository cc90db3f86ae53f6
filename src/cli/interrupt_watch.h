#pragma once

#include "environment_managers/process_stopper.h"

#include <QString>
#include <array>
#include <csignal>
#include <memory>

class QSocketNotifier;

// Turns Ctrl-C (SIGINT), a polite kill or `timeout` (SIGTERM) and a closed
// terminal (SIGHUP) into a stop of a headless command's long run, on the
// event loop: the signal handler only writes the signal's number to a socket
// pair that a notifier watches; the notifier prints `message` on standard
// error and stops the stopper (the running child's process group ends). The
// previous handlers come back when the watch goes away. One watch at a time.
class InterruptWatch {
public:
    static constexpr std::array<int, 3> watchedSignals = {SIGINT, SIGTERM, SIGHUP};

    InterruptWatch(ProcessStopper stopper, QString message);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch &) = delete;
    InterruptWatch &operator=(const InterruptWatch &) = delete;

    bool interrupted() const { return m_signal != 0; }
    // The exit code of an interrupted command: 128 + the signal's number, as
    // a shell reports a command that the signal ended.
    int exitCode() const { return 128 + m_signal; }

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::array<struct sigaction, watchedSignals.size()> m_previous = {};
    int m_signal = 0;
};
