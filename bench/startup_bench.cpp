// Start-up and scrolling of the dashboard with 1,000 and 10,000 stored projects.
//
//   bench_startup [RUNS]
//   bench_startup --seed DIR COUNT, then --child-pendrel DIR: one start, to profile
//
// (1) Time from process start to the first rendered frame of `/`, with 1,000
//     and 10,000 projects (20 KB icons each) in the store, beside a minimal Qt
//     Widgets window measured the same way in the same run. Each measurement
//     is a fresh child process that exits as soon as its window has painted
//     once; the parent times spawn to exit, takes the kinds of start in turn
//     so that a change in the machine's load touches them alike, and reports
//     medians. Each child also reports its resident memory after that frame.
// (2) Repaint time of the project grid at the top, middle and end of the list.
#include "goal_line.h"
#include "main_window.h"
#include "app_runtime.h"
#include "models/project.h"
#include "providers/projects_provider.h"
#include "kit/router.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/widgets/project_grid.h"
#include "store/box.h"
#include "store/record_store.h"
#include "support/test_runtime.h"
#include "base/block_on.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kIconBytes = 20 * 1024;

// The resident set of this process, in bytes.
qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Renders the window's first frame as soon as `ready` holds (checked on
// every turn of the event loop), then ends the process. Offscreen windows are not
// exposed, so the frame is rendered the way a screen would first draw it.
void quitAfterFirstFrame(QWidget &window, std::function<bool()> ready) {
    auto *poll = new QTimer(&window);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, ready = std::move(ready)] {
        if (!ready()) return;
        poll->stop();
        window.grab();
        std::printf("%lld\n", static_cast<long long>(residentBytes()));
        // Leave at once: tearing the window down is not part of start-up.
        std::fflush(nullptr);
        std::_Exit(0);
    });
    poll->start();
}

// Seeds `count` projects and returns the size of the box file.
qint64 seed(const QString &dir, int count) {
    auto runtime = startTestRuntime(dir);
    auto box = runtime->context().store->box<Project>(QStringLiteral("projects"));
    const QString icon = QString::fromLatin1(QByteArray(kIconBytes, 'x').toBase64());
    // All adds are queued before the first is awaited, so they share writes.
    std::vector<QCoro::Task<std::uint32_t>> adds;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_shared<Project>(QString::number(1765700000000 + i), QStringLiteral("Project %1").arg(i),
                                           QStringLiteral("com.example.p%1").arg(i),
                                           QStringLiteral("/Users/dev/projects/p%1").arg(i), icon, icon);
        adds.push_back(box->add(p));
    }
    for (auto &add : adds) blockOn(std::move(add));
    return box->fileSize();
}

int childMinimal(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    auto *label = new QLabel(QStringLiteral("Hello"), &window);
    label->move(20, 20);
    window.show();
    quitAfterFirstFrame(window, [] { return true; });
    return app.exec();
}

int childPendrel(int argc, char **argv, const QString &dir) {
    // The order of the real start, from its first step.
    QApplication app(argc, argv);
    // The window is built while the store opens.
    auto runtime = makeTestRuntime(dir);
    QCoro::Task<void> starting = runtime->initialize();
    MainWindow window(runtime->context());
    blockOn(std::move(starting));
    window.router()->setAnimationsEnabled(false);
    window.resize(1280, 800);
    auto *dashboard = qobject_cast<DashboardScreen *>(window.router()->currentPage());
    window.show();
    // The first frame that shows the cards.
    quitAfterFirstFrame(window, [dashboard] { return dashboard->currentArea() == dashboard->grid(); });
    return app.exec();
}

struct Start {
    double ms;
    qint64 residentBytes;
};

Start runOnce(const QString &self, const QStringList &args) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(self, args);
    child.waitForFinished(60000);
    const double ms = timer.nsecsElapsed() / 1e6;
    return {ms, child.readAllStandardOutput().trimmed().toLongLong()};
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void repaintFigures(const QString &dir, int argc, char **argv) {
    QApplication app(argc, argv);
    auto runtime = startTestRuntime(dir);
    MainWindow window(runtime->context());
    window.router()->setAnimationsEnabled(false);
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    ProjectGrid *grid = qobject_cast<DashboardScreen *>(window.router()->currentPage())->grid();
    QScrollBar *bar = grid->verticalScrollBar();
    for (const auto &[name, fraction] : {std::pair{"top", 0.0}, std::pair{"middle", 0.5}, std::pair{"end", 1.0}}) {
        bar->setValue(int(bar->maximum() * fraction));
        QApplication::processEvents();
        std::vector<double> times;
        for (int i = 0; i < 30; ++i) {
            bar->setValue(bar->value() + (i % 2 ? 24 : -24));
            QElapsedTimer t;
            t.start();
            grid->viewport()->repaint();
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(times.begin(), times.end());
        std::printf("grid repaint at the %-6s  median %.2f ms  worst %.2f ms\n", name, times[times.size() / 2],
                    times.back());
        GoalLine::atMost(QByteArray("dashboard grid repaint at the ").append(name).append(", worst").constData(),
                         times.back(), 16, " ms");
    }
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.value(0) == u"--child-minimal") return childMinimal(argc, argv);
    if (args.value(0) == u"--child-pendrel") return childPendrel(argc, argv, args.value(1));
    if (args.value(0) == u"--seed") { // for profiling one kind of start: --seed DIR COUNT
        QCoreApplication app(argc, argv);
        seed(args.value(1), args.value(2).toInt());
        return 0;
    }

    const int runs = std::max(1, args.value(0).toInt() > 0 ? args.value(0).toInt() : 9);
    QTemporaryDir thousand;
    QTemporaryDir tenThousand;
    QTemporaryDir single;
    qint64 tenThousandBox = 0;
    {
        QCoreApplication app(argc, argv);
        seed(thousand.path(), 1000);
        tenThousandBox = seed(tenThousand.path(), 10000);
        seed(single.path(), 1);
    }
    const QString self = QString::fromLocal8Bit(argv[0]);
    struct Kind {
        const char *label;
        QStringList args;
        std::vector<double> times;
        std::vector<double> resident;
    };
    std::vector<Kind> kinds = {
        {"minimal Qt Widgets window", {"--child-minimal"}, {}, {}},
        {"Pendrel, 1,000 projects", {"--child-pendrel", thousand.path()}, {}, {}},
        {"Pendrel, 10,000 projects", {"--child-pendrel", tenThousand.path()}, {}, {}},
        // The same start with a single project: what the window costs without the catalogue.
        {"Pendrel, 1 project", {"--child-pendrel", single.path()}, {}, {}},
    };
    for (int i = 0; i < runs; ++i)
        for (Kind &kind : kinds) {
            const Start start = runOnce(self, kind.args);
            kind.times.push_back(start.ms);
            kind.resident.push_back(double(start.residentBytes));
        }
    const double minimal = median(kinds[0].times);
    const double minimalMb = median(kinds[0].resident) / 1e6;
    std::printf("start-up to first frame, median of %d runs; resident memory after it\n", runs);
    std::printf("  %-34s%8.1f ms               %7.1f MB\n", kinds[0].label, minimal, minimalMb);
    for (std::size_t k = 1; k < kinds.size(); ++k) {
        const double ms = median(kinds[k].times);
        std::printf("  %-34s%8.1f ms   ratio %.2f   %7.1f MB\n", kinds[k].label, ms, ms / minimal,
                    median(kinds[k].resident) / 1e6);
    }
    GoalLine::atMost("start-up, 1,000 projects / minimal window", median(kinds[1].times) / minimal, 1.3, "x");
    GoalLine::atMost("start-up, 10,000 projects / minimal window", median(kinds[2].times) / minimal, 1.5, "x");
    // Resident memory beyond the minimal window's, in units of the box file's size.
    std::printf("  box file with 10,000 projects: %.1f MB\n", tenThousandBox / 1e6);
    GoalLine::atMost("memory, 10,000 projects: (resident - minimal) / box size",
                     (median(kinds[2].resident) / 1e6 - minimalMb) / (tenThousandBox / 1e6), 2, "x");
    repaintFigures(thousand.path(), argc, argv);
    return 0;
}
