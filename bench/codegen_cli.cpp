// `pendrel codegen` alone, for timing the command as a process without
// linking the rest of the application.
#include "cli/subcommands.h"

#include <QCoreApplication>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    return runCodegenCommand(app.arguments().mid(1));
}
