// pendrel-snap: renders one route of Pendrel to a PNG without a display.
//   pendrel-snap --route PATH --theme light|dark --size WxH --out FILE.png [--store DIR]
//                [--section ID --env dev|prod] [--fake-google]
// --section picks a section of a workspace route (/project/N); --fake-google
// serves the fake server's seeded Firebase and Cloud answers and signs in
// with a fake token, so that the signed-in, network-backed states render.
#include "main_window.h"
#include "demo_store.h"
#include "app_runtime.h"
#include "providers/theme_provider.h"
#include "kit/router.h"
#include "base/block_on.h"
#include "base/errors.h"
#include "support/memory_credential_store.h"
#include "support/memory_preferences_store.h"
#include "providers/user_provider.h"
#include "screens/project_details/project_details_screen.h"
#include "support/fake_google_server.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Prints the reason and gives main its exit status, so a failed check can return in one statement.
int fail(const QString &message) {
    std::fprintf(stderr, "pendrel-snap: %s\n", qPrintable(message));
    return 2;
}

// Lets queued work (async loads, layouts, fades) settle before the grab.
void settle(int ms) {
    // Runs a nested event loop for the full time, even if the work ends sooner.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv) {
    // Has to come before QApplication, which picks its platform plugin when constructed. A value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"route", "Route to render.", "PATH", "/"},
                       {"theme", "light or dark.", "THEME", "light"},
                       {"size", "Window size.", "WxH", "1280x820"},
                       {"out", "PNG file to write.", "FILE"},
                       {"store", "Documents folder holding the store (default: a seeded demo store).", "DIR"},
                       {"section", "Workspace section to show (overview, firebase, ...).", "ID"},
                       {"env", "Workspace environment: dev or prod.", "ENV", "dev"},
                       {"fake-google", "Serve seeded Google answers in-process and sign in with a fake token."}});
    parser.addHelpOption();
    parser.process(app);

    const QString theme = parser.value("theme");
    if (theme != u"light" && theme != u"dark") return fail("--theme must be light or dark");
    const QStringList size = parser.value("size").split(u'x');
    // Missing or non-numeric parts become 0 and fail the minimum: "1280" gives height 0. The part
    // count below also refuses "1280x820x2".
    const int width = size.value(0).toInt(), height = size.value(1).toInt();
    if (size.size() != 2 || width < 200 || height < 200) return fail("--size must be WxH, at least 200x200");
    if (!parser.isSet("out")) return fail("--out is required");
    const std::optional<Environment> environment = parseEnvironment(parser.value("env"));
    if (!environment) return fail(environmentRefusal(parser.value("env")));

    // Declared before the runtime, so the folder is removed only after the runtime is destroyed.
    QTemporaryDir demo;
    Settings settings = Settings::fromEnvironment();
    settings.documentsDir = parser.isSet("store") ? parser.value("store") : demo.path();

    // Stays null without --fake-google, which the sign-in step below tests. It is also declared
    // before the runtime so that it outlives it.
    std::unique_ptr<FakeGoogleServer> google;
    if (parser.isSet("fake-google")) {
        google = std::make_unique<FakeGoogleServer>();
        google->seedWorkspace();
        // Both addresses must be in the settings before the runtime is built from them.
        settings.cloudResourceManagerUrl = google->url();
        settings.firebaseManagementUrl = google->url();
    }
    AppRuntime runtime(settings,
                       {std::make_unique<MemoryCredentialStore>(), std::make_unique<MemoryPreferencesStore>()});
    try {
        blockOn(runtime.initialize());
        // Runs after initialize, and only without --store, so a folder the caller names gets no
        // demo projects.
        if (!parser.isSet("store")) blockOn(seedDemoProjects(*runtime.context().projects));
        if (google) {
            const QString token = QString::fromLatin1(FakeGoogleServer::defaultToken);
            // The same token goes to the credential store and to the user provider, before the
            // window is built.
            blockOn(runtime.context().platform.credentials->write(QStringLiteral("google_access_token"), token));
            blockOn(runtime.context().user->setToken(token));
        }
    } catch (const std::exception &error) {
        return fail("cannot open the store in " + settings.documentsDir + ": " + errorText(error));
    }
    // The theme was checked above, so anything but dark means light here.
    runtime.context().themeMode->setMode(theme == u"dark" ? ThemeMode::Dark : ThemeMode::Light);

    MainWindow window(runtime.context());
    runtime.attachWindow(&window);
    // Must precede go: a 900 ms forward fade would outlast the 400 ms wait below and be grabbed
    // half done.
    window.router()->setAnimationsEnabled(false);
    // Qt holds a resize to the widget's minimum size, so that is cleared first to let sizes down
    // to 200x200 through.
    window.setMinimumSize(0, 0);
    window.resize(width, height);
    window.show();
    window.router()->go(parser.value("route"));
    // On routes with another kind of page the cast gives null, and --section and --env have no
    // effect.
    if (auto *workspace = qobject_cast<ProjectDetailsScreen *>(window.router()->currentPage())) {
        // Gives the new page time for its queued work before a section is chosen.
        settle(100);
        if (parser.isSet("section")) workspace->selectSection(parser.value("section"));
        // Applied even when --env is absent, with the default dev.
        workspace->selectEnvironment(*environment);
    }
    // Lets the work started by the route, section or environment change finish before the grab.
    settle(400);
    if (!window.grab().save(parser.value("out"), "PNG")) return fail("cannot write " + parser.value("out"));
    return 0;
}
