/*
 * Runs the tool checks to their end and only then prints the table, because the rows are read back
 * from the checker. A missing tool does not change the exit code: once the table is printed the
 * command returns ok.
 */
#include "cli/subcommands.h"

#include "cli/command_line.h"
#include "services/prerequisites_checker.h"
#include "base/block_on.h"

#include <QCoro/QCoroTask>
#include <cstdio>

namespace {

// One row per tool: name, found or missing, version line.
void printTable(const PrerequisitesChecker &checker) {
    for (const PrerequisiteCheck &check : PrerequisitesChecker::checks()) {
        // Negative widths pad on the right: the name fills 15 columns and the state 8. A longer
        // name is not cut but pushes the rest of its row along.
        const QString row =
            QStringLiteral("%1 %2 %3")
                .arg(check.displayName, -15)
                .arg(checker.status(check.statusKey) ? QStringLiteral("found") : QStringLiteral("missing"), -8)
                .arg(check.kind == PrerequisiteCheck::Kind::Directory ? QString() : checker.version(check.command));
        // Drops the padding that a row without a version would end in.
        std::fputs((row.trimmed() + u'\n').toUtf8().constData(), stdout);
    }
    std::fflush(stdout);
}

// The checker lives in the caller's frame, which blockOn() holds until this coroutine has
// finished.
QCoro::Task<void> runDoctor(PrerequisitesChecker *checker) {
    co_await checker->checkPrerequisites();
    printTable(*checker);
}

} // namespace

int runDoctorCommand(const QStringList &args) {
    CommandLine line(
        QStringLiteral("doctor"),
        QStringLiteral("usage: pendrel doctor\n"
                       "Checks the development tools Pendrel drives and prints one row per tool:\n"
                       "its name, found or missing, and its version. A tool whose version command\n"
                       "gives no answer within %1 s is ended and counts as missing.\n")
            .arg(std::chrono::duration_cast<std::chrono::seconds>(PrerequisitesChecker::defaultProbeTimeLimit).count()),
        {});
    if (const auto code = line.parse(args)) return *code;
    if (!line.positional().isEmpty())
        return line.usageError(QStringLiteral("unexpected argument %1").arg(line.positional().first()));
    PrerequisitesChecker checker(false);
    blockOn(runDoctor(&checker));
    return ExitCode::ok;
}
