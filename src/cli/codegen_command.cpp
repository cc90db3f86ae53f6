#include "cli/subcommands.h"

#include <cstdio>

int runCodegenCommand(const QStringList &) {
    std::fputs("pendrel codegen: not built yet\n", stderr);
    return 2;
}
