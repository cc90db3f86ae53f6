// Switching sections and environment tabs in a project workspace.
//
//   bench_workspace [SWITCHES]   (50 by default)
//
// A project with two 20 KB icons, its dev environment bound to a Firebase
// project with apps, served by the fake Google server in-process and signed
// in with a fake token. The server answers on a thread of its own, as Google
// would on its own machines, so its work is not counted. Each switch (overview -> Firebase dev -> Firebase
// prod -> overview ...) is timed on the main thread from the call through the
// layout and a synchronous repaint of the window, plus the main-thread time of
// the events it causes within the next 40 ms (answers of the fake server, the
// icon files, the rebuilt section). Beside that whole, it prints the frame
// alone (the call to the painted window) and the longest single turn of the
// event loop, the longest the window could not draw. The baseline, in the
// same run and the same window: replacing the page of a stack with an empty
// QWidget and repainting. Prints medians and worsts, and the ratio of the wholes.
#include "goal_line.h"
#include "main_window.h"
#include "app_runtime.h"
#include "base/block_on.h"
#include "kit/router.h"
#include "models/project.h"
#include "providers/projects_provider.h"
#include "providers/theme_provider.h"
#include "providers/user_provider.h"
#include "screens/project_details/project_details_screen.h"
#include "support/fake_google_server.h"
#include "support/memory_credential_store.h"
#include "support/memory_preferences_store.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QTimer>
#include <ctime>
#include <QImage>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A PNG of noise whose Base64 text is about 20 KB.
QString icon20k(quint32 seed) {
    QRandomGenerator random(seed);
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64()).left(20 * 1024);
}

// CPU time of the calling (main) thread so far.
qint64 threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Main-thread time spent on events during the next `window` milliseconds:
// the whole and the longest single turn of the event loop (the longest the
// window could not have drawn a frame). The loop blocks while nothing is due,
// so waiting for the fake server costs no CPU time and is not counted.
struct Busy {
    qint64 total = 0;
    qint64 longestTurn = 0;
};

Busy busyNanoseconds(int window) {
    Busy busy;
    bool over = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&over] { over = true; });
    timer.start(window);
    while (!over) {
        const qint64 before = threadCpuNanoseconds();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // As the application's own loop does at the end of each turn (this loop
        // runs outside exec(), where Qt would keep them).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 turn = threadCpuNanoseconds() - before;
        busy.total += turn;
        busy.longestTurn = std::max(busy.longestTurn, turn);
    }
    return busy;
}

// One switch: the change, the layout and a synchronous repaint (the frame
// that shows it), then what it set off within the next 40 ms.
struct Switch {
    qint64 frame;       // the change up to its painted frame
    qint64 total;       // the frame and all that followed
    qint64 longestTurn; // the longer of the frame and the longest later turn of the loop
};

Switch timeSwitch(QWidget &window, const std::function<void()> &change) {
    const qint64 before = threadCpuNanoseconds();
    change();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.repaint();
    const qint64 frame = threadCpuNanoseconds() - before;
    const Busy after = busyNanoseconds(40);
    return {frame, frame + after.total, std::max(frame, after.longestTurn)};
}

// The fake server with the seeded workspace, living and answering on its own thread.
class ServerOnItsThread {
public:
    ServerOnItsThread() {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        run([this] {
            m_server = std::make_unique<FakeGoogleServer>();
            m_server->seedWorkspace();
        });
    }
    ~ServerOnItsThread() {
        run([this] { m_server.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    QString url() const { return m_server->url(); }

private:
    void run(const std::function<void()> &work) {
        QMetaObject::invokeMethod(&m_anchor, work, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_anchor;
    std::unique_ptr<FakeGoogleServer> m_server;
};

struct Figures {
    double median;
    double worst;
};

Figures summarise(const std::vector<Switch> &times, qint64 Switch::*figure) {
    std::vector<qint64> samples;
    for (const Switch &s : times) samples.push_back(s.*figure);
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2] / 1e6, samples.back() / 1e6};
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int switches = argc > 1 ? std::max(4, atoi(argv[1])) : 50;

    QTemporaryDir documents;
    const ServerOnItsThread google;
    Settings settings = Settings::fromEnvironment();
    settings.documentsDir = documents.path();
    settings.cloudResourceManagerUrl = google.url();
    settings.firebaseManagementUrl = google.url();
    AppRuntime runtime(settings,
                       {std::make_unique<MemoryCredentialStore>(), std::make_unique<MemoryPreferencesStore>()});
    blockOn(runtime.initialize());
    AppContext &context = runtime.context();
    blockOn(context.platform.credentials->write(QStringLiteral("google_access_token"), QStringLiteral("fake-token")));
    blockOn(context.user->setToken(QStringLiteral("fake-token")));
    auto project = std::make_shared<Project>(QStringLiteral("1700000000000"), QStringLiteral("Acme Shop"),
                                             QStringLiteral("com.acme.shop"), QStringLiteral("/work/acme"), icon20k(1),
                                             icon20k(2));
    project->devFirebaseProjectId = QStringLiteral("acme-shop-dev");
    project->devIosAppId = QStringLiteral("1:111:ios:aa01");
    blockOn(context.projects->addProject(project));

    MainWindow window(context);
    runtime.attachWindow(&window);
    window.router()->setAnimationsEnabled(false);
    window.resize(1280, 820);
    window.show();
    window.router()->go(QStringLiteral("/project/%1").arg(*project->storeKey()));
    auto *workspace = qobject_cast<ProjectDetailsScreen *>(window.router()->currentPage());
    if (!workspace) {
        std::fprintf(stderr, "bench_workspace: the workspace did not open\n");
        return 1;
    }
    busyNanoseconds(500);
    if (!workspace->project()) {
        std::fprintf(stderr, "bench_workspace: the project did not load\n");
        return 1;
    }

    // The steps cycle through both kinds of switch: a section and a tab.
    const std::vector<std::function<void()>> steps = {
        [&] { workspace->selectSection(QStringLiteral("firebase")); },
        [&] { workspace->selectEnvironment(Environment::Prod); },
        [&] { workspace->selectEnvironment(Environment::Dev); },
        [&] { workspace->selectSection(QStringLiteral("overview")); },
    };
    // The baseline swaps empty pages in a stack inside the same window.
    auto *stack = new QStackedWidget(&window);
    stack->setGeometry(window.rect());
    stack->hide();

    const char *const stepNames[] = {"overview -> Firebase dev", "Firebase dev -> prod", "Firebase prod -> dev",
                                     "Firebase dev -> overview"};
    std::vector<Switch> switchTimes, baseTimes, stepTimes[4];
    for (int i = 0; i < switches + 4; ++i) { // the first round warms up and is not counted
        const Switch switched = timeSwitch(window, steps[i % steps.size()]);
        workspace->hide();
        stack->show();
        busyNanoseconds(10);
        const Switch base = timeSwitch(window, [&] {
            if (QWidget *old = stack->currentWidget()) old->deleteLater();
            stack->setCurrentIndex(stack->addWidget(new QWidget));
        });
        stack->hide();
        workspace->show();
        busyNanoseconds(10);
        if (i < 4) continue;
        switchTimes.push_back(switched);
        stepTimes[i % steps.size()].push_back(switched);
        baseTimes.push_back(base);
    }

    std::printf("workspace switches (sections and environment tabs), %d switches, main-thread ms per switch:\n"
                "  frame: the change to its painted frame; longest turn: the longer of the frame and the\n"
                "  longest later turn of the event loop; whole: the frame and all it set off within 40 ms\n",
                switches);
    std::printf("  %-30s %-17s %-17s %-17s\n", "", "frame", "longest turn", "whole");
    std::printf("  %-30s %-17s %-17s %-17s\n", "", "median  worst", "median  worst", "median  worst");
    const auto row = [](const char *name, const std::vector<Switch> &times) {
        const Figures frame = summarise(times, &Switch::frame);
        const Figures turn = summarise(times, &Switch::longestTurn);
        const Figures whole = summarise(times, &Switch::total);
        std::printf("  %-30s %6.2f %7.2f    %6.2f %7.2f    %6.2f %7.2f\n", name, frame.median, frame.worst, turn.median,
                    turn.worst, whole.median, whole.worst);
        return whole;
    };
    const Figures w = row("workspace switch", switchTimes);
    for (int k = 0; k < 4; ++k) row(stepNames[k], stepTimes[k]);
    const Figures b = row("baseline: empty QWidget page", baseTimes);
    std::printf("  ratio workspace / baseline (whole)  median %5.1fx  worst %5.1fx\n", w.median / b.median,
                w.worst / b.worst);
    // One frame at 120 Hz.
    GoalLine::atMost("workspace switch, worst main-thread time", w.worst, 8, " ms");
    return 0;
}
