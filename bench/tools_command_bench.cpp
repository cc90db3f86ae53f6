// Cost of running a command through CommandExecutorService beside a bare
// `/bin/sh -c` spawn measured in the same run. The runner adds the rebuilt
// environment, the Flutter SDK search and the path listing to every command.
#include "goal_line.h"
#include "environment_managers/child_process.h"
#include "services/command_executor_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr int kRuns = 200;

double perRunMs(qint64 nanoseconds) { return nanoseconds / 1e6 / kRuns; }

qint64 bareSpawn() {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRuns; ++i) {
        char sh[] = "/bin/sh", c[] = "-c", cmd[] = "'true'";
        char *argv[] = {sh, c, cmd, nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return timer.nsecsElapsed();
}

qint64 childProcess() {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRuns; ++i)
        QCoro::waitFor(ChildProcess::collect(ChildCommand::shell(QStringLiteral("true"), {}, TextMap::fromProcessEnvironment())));
    return timer.nsecsElapsed();
}

qint64 executeCommand() {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRuns; ++i)
        QCoro::waitFor(CommandExecutorService::executeCommand(QStringLiteral("true"), {}, [](const QString &) {}));
    return timer.nsecsElapsed();
}

double report(const char *what, qint64 ns, qint64 baseline) {
    std::printf("  %-52s %7.3f ms/run  %5.2fx bare spawn\n", what, perRunMs(ns), double(ns) / baseline);
    return double(ns) / baseline;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("FLUTTER_ROOT");

    std::printf("command that exits at once, %d runs each\n", kRuns);
    const qint64 bare = bareSpawn();
    report("bare posix_spawn /bin/sh -c (baseline)", bare, bare);
    report("ChildProcess /bin/sh -c on the event loop", childProcess(), bare);

    // No SDK on the machine: the search ends by running `which flutter`.
    const double noSdk = report("executeCommand, no SDK", executeCommand(), bare);
    // The usual desk: fvm's default SDK is found without a child process.
    QDir().mkpath(home.path() + QStringLiteral("/fvm/default"));
    const double withSdk = report("executeCommand, SDK at ~/fvm/default", executeCommand(), bare);
    GoalLine::atMost("executeCommand without an SDK / bare spawn", noSdk, 1.5, "x");
    GoalLine::atMost("executeCommand with an SDK / bare spawn", withSdk, 1.5, "x");
    return 0;
}
