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
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds()) != 0) return;
    m_notifier = std::make_unique<QSocketNotifier>(fds()[1], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this, stopper, message]() mutable {
                         char byte;
                         if (::read(fds()[1], &byte, 1) < 0) return;
                         m_interrupted = true;
                         std::fputs((message + u'\n').toUtf8().constData(), stderr);
                         stopper.stop();
                     });
    struct sigaction action = {};
    action.sa_handler = [](int) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(fds()[0], &byte, 1);
    };
    ::sigaction(SIGINT, &action, &m_previous);
}

InterruptWatch::~InterruptWatch() {
    if (!m_notifier) return;
    ::sigaction(SIGINT, &m_previous, nullptr);
    m_notifier.reset();
    ::close(fds()[0]);
    ::close(fds()[1]);
}
