#include "main_window.h"
#include "app_runtime.h"
#include "cli/pendrel_command_line.h"
#include "platform/deep_link_receiver.h"
#include "platform/single_instance.h"
#include "base/errors.h"
#include "base/settings.h"
#include "services/initialization_service.h"
#include "startup_failure.h"
#include "base/block_on.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>

namespace {

int runHeadless(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    return PendrelCommandLine::runSubcommand(app.arguments().mid(1));
}

// Qt aborts when it finds no display to show the window on; say it in words.
bool hasDisplay() {
#if defined(Q_OS_LINUX)
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

int runWindow(int argc, char **argv) {
    if (!hasDisplay()) {
        std::fputs("pendrel: no display to open the window on (DISPLAY is not set); "
                   "the headless commands are listed by pendrel --help\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pendrel"));
    QApplication::setOrganizationName(QStringLiteral("Pendrel"));
    // Ties the window to its installed desktop entry (its icon, its name).
    QGuiApplication::setDesktopFileName(QStringLiteral("dev.pendrel.Pendrel"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QString link;
    for (const QString &arg : app.arguments().mid(1))
        if (DeepLinkReceiver::isDeepLink(arg)) link = arg;
    // A link for a running Pendrel is handed over before this process touches
    // the store, whose lock would refuse a second process.
    if (!link.isEmpty() && SingleInstance::forwardToRunning(link)) return 0;
    SingleInstance instance;
    instance.listen();

    AppRuntime runtime(Settings::fromEnvironment(), AppRuntime::systemStores());
    AppContext &context = runtime.context();
    // The store opens off the main thread while the window is built; the
    // window shows only once the store has opened.
    QCoro::Task<void> starting = runtime.initialize();
    MainWindow window(context);
    try {
        blockOn(std::move(starting));
    } catch (const std::exception &error) {
        return StartupFailure::explain(context.settings.documentsDir, InitializationService::requiredBox, error)
            .report();
    }
    QObject::connect(&instance, &SingleInstance::linkReceived, context.deepLinks,
                     [&context](const QString &received) { context.deepLinks->deliver(QUrl(received)); });
    if (!link.isEmpty()) context.deepLinks->deliver(QUrl(link));

    runtime.attachWindow(&window);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char **argv) {
    // Decided before any application object exists: help, version and wrong
    // options must work without a display.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (const auto code = PendrelCommandLine::answerBeforeStart(args)) return *code;
    // A setting Pendrel cannot use is reported before anything starts.
    try {
        Settings::fromEnvironment();
    } catch (const Exception &error) {
        std::fprintf(stderr, "pendrel: %s\n", error.message().toUtf8().constData());
        return 1;
    }
    return PendrelCommandLine::isSubcommand(args) ? runHeadless(argc, argv) : runWindow(argc, argv);
}
