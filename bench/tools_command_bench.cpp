// Cost of running a command through CommandExecutorService beside a bare
// `/bin/sh -c` spawn measured in the same run. The runner adds the rebuilt
// environment and the Flutter SDK search to every command.
#include "goal_line.h"
#include "environment_managers/child_process.h"
#include "services/command_executor_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr int kRounds = 20;
constexpr int kRunsPerRound = 10;

// One command that exits at once, spawned without any of the runner's work.
void bareSpawn() {
    char sh[] = "/bin/sh", c[] = "-c", cmd[] = "'true'";
    char *argv[] = {sh, c, cmd, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) qFatal("posix_spawn failed");
    int status = 0;
    waitpid(pid, &status, 0);
}

void childProcess() {
    QCoro::waitFor(
        ChildProcess::collect(ChildCommand::shell(QStringLiteral("true"), {}, TextMap::fromProcessEnvironment())));
}

void executeCommand() {
    QCoro::waitFor(CommandExecutorService::executeCommand(QStringLiteral("true"), {}, [](const QString &) {}));
}

struct Kind {
    const char *label;
    QByteArray home; // HOME while this kind runs
    void (*run)();
    std::vector<double> msPerRun; // one figure per round
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    qunsetenv("FLUTTER_ROOT");
    // No SDK on the machine: the search ends with `which flutter`, whose
    // answer is kept while PATH stays the same. The usual desk: fvm's default
    // SDK is found without a child process.
    QTemporaryDir bareHome;
    QTemporaryDir fvmHome;
    QDir().mkpath(fvmHome.path() + QStringLiteral("/fvm/default"));
    std::vector<Kind> kinds = {
        {"bare posix_spawn /bin/sh -c (baseline)", bareHome.path().toUtf8(), bareSpawn, {}},
        {"ChildProcess /bin/sh -c on the event loop", bareHome.path().toUtf8(), childProcess, {}},
        {"executeCommand, no SDK", bareHome.path().toUtf8(), executeCommand, {}},
        {"executeCommand, SDK at ~/fvm/default", fvmHome.path().toUtf8(), executeCommand, {}},
    };
    // The kinds take turns, a few runs each, so that a change in the
    // machine's load touches them alike; each figure is the median round.
    for (int round = 0; round < kRounds; ++round)
        for (Kind &kind : kinds) {
            qputenv("HOME", kind.home);
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < kRunsPerRound; ++i) kind.run();
            kind.msPerRun.push_back(timer.nsecsElapsed() / 1e6 / kRunsPerRound);
        }

    std::printf("command that exits at once, %d rounds of %d runs each, median round\n", kRounds, kRunsPerRound);
    const double bare = median(kinds[0].msPerRun);
    std::vector<double> ratios;
    for (const Kind &kind : kinds) {
        const double ms = median(kind.msPerRun);
        std::printf("  %-52s %7.3f ms/run  %5.2fx bare spawn\n", kind.label, ms, ms / bare);
        ratios.push_back(ms / bare);
    }
    GoalLine::atMost("executeCommand without an SDK / bare spawn", ratios[2], 1.5, "x");
    GoalLine::atMost("executeCommand with an SDK / bare spawn", ratios[3], 1.5, "x");
    return 0;
}
