/*
 * Carries a signal from its handler to the Qt event loop through one process-wide socket pair: the
 * handler writes to end 0 and the notifier's slot reads from end 1. The constructor makes the pair
 * and the notifier before it installs the handlers, and the destructor restores the old handlers
 * before it takes the channel down.
 */
#include "cli/interrupt_watch.h"

#include <QSocketNotifier>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int *fds() {
    static int pair[2] = {-1, -1};
    return pair;
}

} // namespace

InterruptWatch::InterruptWatch(ProcessStopper stopper, QString message) {
    // Without a socket pair no handler is installed, so the signals keep their earlier effect and
    // the destructor returns at once.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds()) != 0) return;
    m_notifier = std::make_unique<QSocketNotifier>(fds()[1], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this, stopper, message]() mutable {
                         unsigned char signal = 0;
                         // A later signal is read but dropped, so exitCode() keeps the first:
                         // SIGINT (2) followed by SIGTERM (15) still gives 130.
                         if (::read(fds()[1], &signal, 1) != 1 || interrupted()) return;
                         m_signal = signal;
                         std::fputs((message + u'\n').toUtf8().constData(), stderr);
                         stopper.stop();
                     });
    struct sigaction action = {};
    action.sa_handler = [](int signal) {
        const auto byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] const auto written = ::write(fds()[0], &byte, 1);
    };
    for (std::size_t i = 0; i < watchedSignals.size(); ++i) ::sigaction(watchedSignals[i], &action, &m_previous[i]);
}

InterruptWatch::~InterruptWatch() {
    if (!m_notifier) return;
    for (std::size_t i = 0; i < watchedSignals.size(); ++i) ::sigaction(watchedSignals[i], &m_previous[i], nullptr);
    m_notifier.reset();
    ::close(fds()[0]);
    ::close(fds()[1]);
}
