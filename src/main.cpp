#include "app.h"
#include "app_runtime.h"
#include "cli/subcommands.h"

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
    std::fprintf(stderr, "pendrel: unknown command %s\nusage: pendrel [store|codegen|doctor] ...\n",
                 qPrintable(command));
    return 2;
}

int runWindow(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pendrel"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    AppRuntime runtime(Settings::fromEnvironment());
    MyApp window(runtime.context());
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char **argv) {
    const bool headless = argc > 1 && argv[1][0] != '-' && QByteArray(argv[1]).indexOf(':') < 0;
    return headless ? runHeadless(argc, argv) : runWindow(argc, argv);
}
