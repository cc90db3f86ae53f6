#include "cli/subcommands.h"

#include <cstdio>

int runStoreCommand(const QStringList &) {
    std::fputs("pendrel store: not built yet\n", stderr);
    return 2;
}
