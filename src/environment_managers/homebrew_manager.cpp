/*
 * Both operations start their children directly, without a shell, and with the unchanged process
 * environment. The check reduces every outcome to a bool, while the repair separates a step that
 * ran and failed from a step that could not be run at all.
 */
#include "environment_managers/homebrew_manager.h"

#include "base/console.h"
#include "environment_managers/child_process.h"
#include "base/errors.h"

QString HomebrewManager::notInstalledMessage() {
    return QStringLiteral(
        "Homebrew is not installed. Homebrew is not installed. To install it:\n"
        "\n"
        "1. Open Terminal\n"
        "2. Run this command:\n"
        "   /bin/bash -c \"$(curl -fsSL https://raw.githubusercontent.com/Homebrew/install/HEAD/install.sh)\"\n"
        "3. Follow the prompts\n"
        "4. After installation, add Homebrew to your PATH:\n"
        "   For Intel Macs:\n"
        "   echo 'eval \"$(/usr/local/bin/brew shellenv)\"' >> ~/.zshrc\n"
        "   For Apple Silicon Macs:\n"
        "   echo 'eval \"$(/opt/homebrew/bin/brew shellenv)\"' >> ~/.zshrc\n"
        "5. Restart your terminal or run:\n"
        "   source ~/.zshrc\n"
        "\n"
        "Note: You may need to enter your password during installation.\n");
}

namespace {

// Built outside the coroutines: g++ 12 rejects braced lists of QStringLiteral
// inside a coroutine body.
const QStringList &repairSteps() {
    // Each entry is a whole `brew` subcommand without further arguments, which is why repair() can
    // wrap it in a one-element list.
    static const QStringList steps = {QStringLiteral("doctor"), QStringLiteral("cleanup"), QStringLiteral("prune"),
                                      QStringLiteral("autoremove")};
    return steps;
}

} // namespace

QCoro::Task<bool> HomebrewManager::isInstalled() {
    try {
        const ProcessResult result = co_await ChildProcess::collect(ChildCommand::direct(
            QStringLiteral("which"), QStringList(QStringLiteral("brew")), TextMap::fromProcessEnvironment()));
        // `which` only looks the name up, so this says that `brew` is on the PATH, not that it
        // works.
        co_return result.exitCode == 0;
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<bool> HomebrewManager::repair() {
    // The try encloses the whole loop, unlike a try per step: an exception means that `brew` could
    // not be run, and the remaining steps would start the same program.
    try {
        for (const QString &step : repairSteps()) {
            const ProcessResult result = co_await ChildProcess::collect(
                ChildCommand::direct(QStringLiteral("brew"), QStringList(step), TextMap::fromProcessEnvironment()));
            // A non-zero exit raises nothing here, so the step's standard error is printed and the
            // loop goes on; the final result is still true.
            if (result.exitCode != 0)
                printToConsole(QStringLiteral("Warning: brew %1 failed: %2").arg(step, result.standardError));
        }
    } catch (const std::exception &error) {
        printToConsole(QStringLiteral("Error repairing Homebrew: ") + errorText(error));
        co_return false;
    }
    co_return true;
}
