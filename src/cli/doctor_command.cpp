#include "cli/subcommands.h"

#include "services/prerequisites_checker.h"
#include "base/block_on.h"

#include <QCoro/QCoroTask>
#include <cstdio>

namespace {

// One row per tool: name, found or missing, version line.
void printTable(const PrerequisitesChecker &checker) {
    for (const PrerequisiteCheck &check : PrerequisitesChecker::checks()) {
        const QString row = QStringLiteral("%1 %2 %3")
                                .arg(check.displayName, -15)
                                .arg(checker.status(check.statusKey) ? QStringLiteral("found") : QStringLiteral("missing"), -8)
                                .arg(check.command.isEmpty() ? QString() : checker.version(check.command));
        std::fputs((row.trimmed() + u'\n').toUtf8().constData(), stdout);
    }
    std::fflush(stdout);
}

QCoro::Task<void> runDoctor(PrerequisitesChecker *checker) {
    co_await checker->checkPrerequisites();
    printTable(*checker);
}

}  // namespace

int runDoctorCommand(const QStringList &args) {
    if (!args.isEmpty()) {
        std::fputs("usage: pendrel doctor\n", stderr);
        return 2;
    }
    PrerequisitesChecker checker(false);
    blockOn(runDoctor(&checker));
    return 0;
}
