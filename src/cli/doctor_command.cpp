#include "cli/subcommands.h"

#include <cstdio>

int runDoctorCommand(const QStringList &) {
    std::fputs("pendrel doctor: not built yet\n", stderr);
    return 2;
}
