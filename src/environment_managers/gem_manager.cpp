/*
 * Commands are run through the shell with a widened PATH and a fixed UTF-8 locale, and a fixed
 * list of repair steps is built on top of that. The repair uses both error modes of the command
 * runner: a quiet first attempt judged by its exit code, then a throwing attempt under sudo whose
 * exception supplies the warning text.
 */
#include "environment_managers/gem_manager.h"

#include "base/console.h"
#include "environment_managers/process_exception.h"

namespace {

// Built outside the coroutines: g++ 12 rejects braced lists of QStringLiteral
// inside a coroutine body.
const QList<QStringList> &repairSteps() {
    const QString version = QStringLiteral("0.6.4");
    // The uninstall stands directly before the install of the same version, so the gem is put back
    // from scratch; swapping them would leave it removed.
    static const QList<QStringList> steps = {
        {QStringLiteral("cleanup")},
        {QStringLiteral("pristine"), QStringLiteral("--all")},
        {QStringLiteral("pristine"), QStringLiteral("digest-crc"), QStringLiteral("--version"), version},
        {QStringLiteral("uninstall"), QStringLiteral("digest-crc"), QStringLiteral("--version"), version,
         QStringLiteral("--force")},
        {QStringLiteral("install"), QStringLiteral("digest-crc"), QStringLiteral("--version"), version},
    };
    return steps;
}

} // namespace

TextMap GemManager::gemEnvironment() {
    TextMap environment = TextMap::fromProcessEnvironment();
    environment.set(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    environment.set(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    const QString home = qEnvironmentVariable("HOME");
    // The shell takes the first match from left to right, so the inherited PATH, placed last, only
    // supplies what the listed directories lack.
    environment.set(QStringLiteral("PATH"),
                    QStringList{QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
                                home + QStringLiteral("/.rbenv/shims"), home + QStringLiteral("/.rvm/bin"),
                                qEnvironmentVariable("PATH")}
                        .join(u':'));
    return environment;
}

QCoro::Task<ProcessResult> GemManager::runGemCommand(QStringList arguments, bool sudo, bool throwOnError) {
    const QString executable = sudo ? QStringLiteral("sudo") : QStringLiteral("gem");
    // Under sudo, `gem` becomes the first argument: {"cleanup"} runs as `sudo gem cleanup`.
    const QStringList words = sudo ? QStringList(QStringLiteral("gem")) + arguments : arguments;
    try {
        ProcessResult result = co_await ChildProcess::collect(ChildCommand::shell(executable, words, gemEnvironment()));
        if (!throwOnError || result.exitCode == 0) co_return result;
        throw ProcessException(executable, words, QStringLiteral("Gem command failed: ") + result.standardError);
    } catch (const std::exception &error) {
        // The ProcessException thrown just above also passes through here and leaves unchanged.
        if (throwOnError) throw;
        co_return ProcessResult::fromFailure(errorText(error));
    }
}

QCoro::Task<bool> GemManager::repairGemEnvironment() {
    for (const QStringList &step : repairSteps()) {
        // A `gem` that could not be launched yields -1 here, so it too leads to the sudo attempt.
        const ProcessResult plain = co_await runGemCommand(step, false, false);
        if (plain.exitCode == 0) continue;
        try {
            co_await runGemCommand(step, true, true);
        } catch (const std::exception &error) {
            printToConsole(QStringLiteral("Warning: Step %1 failed: %2").arg(step.join(u' '), errorText(error)));
        }
    }
    co_return true;
}
