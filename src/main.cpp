#include "app.h"
#include "app_runtime.h"
#include "cli/project_command.h"
#include "cli/subcommands.h"
#include "platform/deep_link_receiver.h"
#include "platform/single_instance.h"
#include "base/errors.h"
#include "startup_failure.h"
#include "base/block_on.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>

namespace {

int runHeadless(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString command = args.takeFirst();
    if (command == u"store") return runStoreCommand(args);
    if (command == u"codegen") return runCodegenCommand(args);
    if (command == u"doctor") return runDoctorCommand(args);
    if (command == u"project") return runProjectCommand(args);
    std::fprintf(stderr, "pendrel: unknown command %s\nusage: pendrel [store|codegen|doctor|project] ...\n",
                 qPrintable(command));
    return 2;
}

int runWindow(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pendrel"));
    QApplication::setOrganizationName(QStringLiteral("Pendrel"));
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
    MyApp window(context);
    try {
        blockOn(std::move(starting));
    } catch (const std::exception &error) {
        return reportStartupFailure(context.settings.documentsDir, errorText(error));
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
    const bool headless = argc > 1 && argv[1][0] != '-' && QByteArray(argv[1]).indexOf(':') < 0;
    return headless ? runHeadless(argc, argv) : runWindow(argc, argv);
}
