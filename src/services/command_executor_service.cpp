/*
 * Runs one external command from its log header to a result or an error. executeCommand logs the
 * masked command, builds the child's environment, lets the pre-checks refuse the tool, then
 * streams the child's output through a CommandOutputParser and returns the signatures that
 * captured. Failures of the checks and of the process meet in one place, where they are logged, a
 * repair may be tried and the same exception goes on to the caller. No state is kept between
 * calls, so environment, callback and stopper are handed from step to step.
 */
#include "services/command_executor_service.h"

#include "environment_managers/flutter_manager.h"
#include "environment_managers/gem_manager.h"
#include "environment_managers/homebrew_manager.h"
#include "environment_managers/path_builder.h"
#include "environment_managers/child_process.h"
#include "environment_managers/process_exception.h"
#include "services/command_failure.h"
#include "services/command_output_parser.h"
#include "services/ruby_check.h"
#include "base/errors.h"
#include "base/exception_text.h"
#include "base/secret_mask.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

constexpr int kShellNotFound = 127;

// Whether the shell could have found the executable: a path relative to the
// working directory, or a name on the environment's PATH.
bool isFound(const QString &executable, const TextMap &environment, const QString &workingDirectory) {
    // A name with a slash is not searched for but resolved against the working directory:
    // scripts/run.sh in /work/app tests /work/app/scripts/run.sh. An absolute path stays as it is.
    if (executable.contains(u'/'))
        return QFileInfo(QDir(workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory).filePath(executable))
            .isExecutable();
    const QStringList path =
        environment.value(QStringLiteral("PATH")).value_or(QString()).split(u':', Qt::SkipEmptyParts);
    // findExecutable searches this process's own PATH when the list is empty, so a missing PATH
    // entry does not by itself give false.
    return !QStandardPaths::findExecutable(executable, path).isEmpty();
}

} // namespace

QString CommandExecutorService::environmentLine(const TextMap &environment) {
    return QStringLiteral("Environment: ") + environment.toMaskedText();
}

QCoro::Task<TextMap> CommandExecutorService::getFullEnvironment() {
    const QString path = co_await PathBuilder::constructPath();
    TextMap environment = TextMap::fromProcessEnvironment();
    // Set after the inherited variables are copied, so these values win over the user's own. The
    // UTF-8 locale matters to runProcess, which ends with FormatException when the child's output
    // is invalid.
    for (const char *name : {"LANG", "LANGUAGE", "LC_ALL"})
        environment.set(QString::fromLatin1(name), QStringLiteral("en_US.UTF-8"));
    environment.set(QStringLiteral("TERM"), QStringLiteral("xterm-256color"));
    environment.set(QStringLiteral("PATH"), path);
    co_return environment;
}

QCoro::Task<bool> CommandExecutorService::verifyEnvironment(OnOutput) { co_return true; }

QCoro::Task<void> CommandExecutorService::describeEnvironment(OnOutput onOutput) {
    const TextMap environment = co_await getFullEnvironment();
    onOutput(environmentLine(environment));
    writePaths(environment, onOutput);
}

void CommandExecutorService::writePaths(const TextMap &environment, const OnOutput &onOutput) {
    onOutput(QStringLiteral("\nEnvironment Paths:"));
    onOutput(QStringLiteral("================"));
    for (const QString &entry :
         environment.value(QStringLiteral("PATH")).value_or(QString()).split(u':', Qt::SkipEmptyParts))
        onOutput(QStringLiteral("✓ ") + entry);

    onOutput(QStringLiteral("\nSpecial Paths:"));
    onOutput(QStringLiteral("============="));
    for (const char *name : {"FLUTTER_ROOT", "HOMEBREW_PREFIX", "RBENV_ROOT", "GEM_HOME", "GEM_PATH", "RUBY_ROOT"}) {
        const QString value = environment.value(QString::fromLatin1(name)).value_or(QString());
        // Unset and empty variables are treated alike and leave no line.
        if (value.isEmpty()) continue;
        const QString mark = QFileInfo(value).isDir() ? QStringLiteral("✓") : QStringLiteral("✗");
        onOutput(QStringLiteral("%1 %2: %3").arg(mark, QString::fromLatin1(name), value));
    }
}

// Matches the bare tool name only: /opt/bin/flutter or fvm passes with no check. Throwing here
// keeps the process from starting, yet executeCommand still logs the error and tries a repair
// where the tool has one.
QCoro::Task<void> CommandExecutorService::preExecutionChecks(QString executable, TextMap environment,
                                                             OnOutput onOutput) {
    if (executable == u"flutter") {
        if (!co_await FlutterManager::isInstalled()) throw Exception(FlutterManager::notInstalledMessage());
    } else if (executable == u"brew") {
        if (!co_await HomebrewManager::isInstalled()) throw Exception(HomebrewManager::notInstalledMessage());
    } else if (executable == u"gem" || executable == u"pod") {
        const RubyCheck ruby = co_await RubyCheck::run(std::move(environment));
        // A failure message ends the command here; a version that could not be read only warns,
        // and the command still runs.
        if (!ruby.failureMessage().isEmpty()) throw Exception(ruby.failureMessage());
        if (ruby.verdict() == RubyCheck::Verdict::Unreadable)
            onOutput(QStringLiteral("Warning: ") + ruby.summary() +
                     QStringLiteral("; going on without the version check"));
        else
            onOutput(QStringLiteral("Ruby version check passed: ") + ruby.version());
    }
}

QCoro::Task<TextMap> CommandExecutorService::runProcess(QString executable, QStringList arguments, TextMap environment,
                                                        QString workingDirectory, OnOutput onOutput,
                                                        ProcessStopper stopper) {
    if (stopper.isStopped()) throw Stopped();
    // Tested before the child starts, so the error can name the missing folder instead of a failed
    // start.
    if (!workingDirectory.isEmpty() && !QFileInfo(workingDirectory).isDir())
        throw Exception(CommandFailure::missingFolderMessage(executable, arguments, workingDirectory));
    // Must be declared before child: both callbacks hold a reference to it, and destruction in
    // reverse order ends the child first.
    CommandOutputParser parser(std::move(onOutput));
    ChildProcess child;
    // Both streams are handed over as their lines arrive, so warnings and
    // output interleave in the order the command wrote them.
    child.onStandardOutput([&parser](const QString &line) { parser.standardOutput(line); });
    child.onStandardError([&parser](const QString &line) { parser.standardError(line); });
    // Ties the child to the stopper so that stop() can end it while it runs. Declared after child,
    // it is destroyed before it.
    const ProcessStopper::Attachment attached = stopper.attach(child);
    const ChildExit exit =
        co_await child.run(ChildCommand::shell(executable, arguments, environment, workingDirectory));
    if (exit.reason == ChildExit::Reason::InvalidOutput) throw FormatException(exit.message);
    // These tests come before exit.code(), which is read only once finished() has held. A stop
    // that carries no signal number is reported as SIGTERM.
    if (exit.reason == ChildExit::Reason::Stopped) throw Stopped(exit.signal != 0 ? exit.signal : SIGTERM);
    if (!exit.finished()) throw ProcessException(executable, arguments, exit.message);
    // Captured signatures outweigh the exit code: code 1 after a captured pair still returns the
    // map. With none captured, code 1 counts as found without a lookup, while 127 is settled by
    // isFound.
    if (exit.code() != 0 && parser.signatures().isEmpty()) {
        // The shell says 127 when it cannot find the executable; a command
        // that was found may use the same code for its own reasons.
        const bool found = exit.code() != kShellNotFound || isFound(executable, environment, workingDirectory);
        throw Exception(CommandFailure::exitMessage(executable, arguments, workingDirectory, exit.code(),
                                                    parser.lastErrorLine(), found));
    }
    // Copied out because signatures() refers to a member of parser, which ends with this
    // coroutine.
    TextMap signatures = parser.signatures();
    co_return signatures;
}

// Logs the error, then picks a repair by the bare tool name; pod and other tools have none. It
// leaves the rethrow to executeCommand, and the failed command is not run again after a repair.
QCoro::Task<void> CommandExecutorService::handleExecutionError(QString executable, std::exception_ptr error,
                                                               OnOutput onOutput, bool stopped) {
    onOutput(QStringLiteral("Failed to execute command: ") + exceptionText(error));
    // A run the caller stopped did not fail: there is nothing to repair.
    if (stopped) co_return;
    // The repairs report on the console; their result does not change the outcome.
    if (executable == u"flutter") {
        onOutput(QStringLiteral("Attempting to repair Flutter installation..."));
        co_await FlutterManager::repairFlutter();
    } else if (executable == u"gem") {
        onOutput(QStringLiteral("Attempting to repair gem environment..."));
        co_await GemManager::repairGemEnvironment();
    } else if (executable == u"brew") {
        onOutput(QStringLiteral("Attempting to repair Homebrew installation..."));
        co_await HomebrewManager::repair();
    }
}

QCoro::Task<TextMap> CommandExecutorService::executeCommand(QString executable, QStringList arguments,
                                                            OnOutput onOutput, QString workingDirectory,
                                                            ProcessStopper stopper) {
    // An argument may carry a secret (a repository address with a token in it).
    onOutput(QStringLiteral("\n$ ") + SecretMask::text(executable + u' ' + arguments.join(u' ')));
    // Built outside the try, so an exception from here reaches the caller with no repair.
    const TextMap environment = co_await getFullEnvironment();

    // C++ does not allow co_await inside a catch handler, so the handler only stores the exception
    // and the repair is awaited after it.
    std::exception_ptr failure;
    try {
        co_await preExecutionChecks(executable, environment, onOutput);
        co_return co_await runProcess(executable, arguments, environment, workingDirectory, onOutput, stopper);
    } catch (...) {
        failure = std::current_exception();
    }
    co_await handleExecutionError(executable, failure, onOutput, stopper.isStopped());
    // Rethrows the stored exception with its type intact, so a caller can still tell Stopped from
    // ProcessException.
    std::rethrow_exception(failure);
}
