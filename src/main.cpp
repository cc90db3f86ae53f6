#include "cli/subcommands.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == u"store") return runStoreCommand(args);
    if (command == u"codegen") return runCodegenCommand(args);
    if (command == u"doctor") return runDoctorCommand(args);
    std::fputs("usage: pendrel [store|codegen|doctor] ...\n", stderr);
    return 2;
}
