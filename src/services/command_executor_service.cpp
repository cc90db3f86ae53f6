#include "services/command_executor_service.h"

#include "environment_managers/flutter_manager.h"
#include "environment_managers/gem_manager.h"
#include "environment_managers/homebrew_manager.h"
#include "environment_managers/path_builder.h"
#include "environment_managers/child_process.h"
#include "environment_managers/process_exception.h"
#include "services/command_output_parser.h"
#include "base/errors.h"
#include "base/secret_mask.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kMinimumRubyVersion = QStringLiteral("3.0.2");

// How to get a recent enough Ruby, after "Please install/upgrade Ruby ... using:".
const QString kRubyVersionManagers = QStringLiteral(
    "1. Using rbenv:\n"
    "   rbenv install 3.0.2\n"
    "   rbenv global 3.0.2\n"
    "   rbenv rehash\n"
    "2. Or using rvm:\n"
    "   rvm install 3.0.2\n"
    "   rvm use 3.0.2 --default\n");

QString exceptionText(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace

QString CommandExecutorService::rubyMissingMessage() {
    return QStringLiteral("Ruby is not installed or not accessible.\nPlease install Ruby >= 3.0.2 using:\n") +
           kRubyVersionManagers;
}

QString CommandExecutorService::rubyTooOldMessage(const QString &version) {
    return QStringLiteral("Ruby version %1 is not sufficient (required >= 3.0.2).\nCurrent version: %1\n"
                          "Please upgrade Ruby using:\n")
               .arg(version) +
           kRubyVersionManagers;
}

QString CommandExecutorService::environmentLine(const TextMap &environment) {
    return QStringLiteral("Environment: ") + environment.toMaskedText();
}

QCoro::Task<TextMap> CommandExecutorService::getFullEnvironment() {
    const QString path = co_await PathBuilder::constructPath();
    TextMap environment = TextMap::fromProcessEnvironment();
    for (const char *name : {"LANG", "LANGUAGE", "LC_ALL"})
        environment.set(QString::fromLatin1(name), QStringLiteral("en_US.UTF-8"));
    environment.set(QStringLiteral("TERM"), QStringLiteral("xterm-256color"));
    environment.set(QStringLiteral("PATH"), path);
    co_return environment;
}

QCoro::Task<bool> CommandExecutorService::verifyEnvironment(OnOutput) { co_return true; }

QCoro::Task<void> CommandExecutorService::listPaths(OnOutput onOutput) {
    writePaths(co_await getFullEnvironment(), onOutput);
}

void CommandExecutorService::writePaths(const TextMap &environment, const OnOutput &onOutput) {
    onOutput(QStringLiteral("\nEnvironment Paths:"));
    onOutput(QStringLiteral("================"));
    for (const QString &entry : environment.value(QStringLiteral("PATH")).value_or(QString()).split(u':', Qt::SkipEmptyParts))
        onOutput(QStringLiteral("✓ ") + entry);

    onOutput(QStringLiteral("\nSpecial Paths:"));
    onOutput(QStringLiteral("============="));
    for (const char *name : {"FLUTTER_ROOT", "HOMEBREW_PREFIX", "RBENV_ROOT", "GEM_HOME", "GEM_PATH", "RUBY_ROOT"}) {
        const QString value = environment.value(QString::fromLatin1(name)).value_or(QString());
        if (value.isEmpty()) continue;
        const QString mark = QFileInfo(value).isDir() ? QStringLiteral("✓") : QStringLiteral("✗");
        onOutput(QStringLiteral("%1 %2: %3").arg(mark, QString::fromLatin1(name), value));
    }
}

QCoro::Task<QString> CommandExecutorService::getRubyVersion() {
    try {
        const ProcessResult result = co_await ChildProcess::collect(
            ChildCommand::direct(QStringLiteral("ruby"), QStringList(QStringLiteral("-v")), co_await getFullEnvironment()));
        if (result.exitCode != 0) co_return QString();
        static const QRegularExpression pattern(QStringLiteral("ruby (\\d+\\.\\d+\\.\\d+)"));
        co_return pattern.match(result.standardOutput).captured(1);
    } catch (const std::exception &) {
        co_return QString();
    }
}

bool CommandExecutorService::isVersionSatisfied(const QString &version) {
    const QStringList actual = version.split(u'.');
    const QStringList required = kMinimumRubyVersion.split(u'.');
    for (qsizetype i = 0; i < required.size(); ++i) {
        const int have = i < actual.size() ? actual[i].toInt() : 0;
        const int need = required[i].toInt();
        if (have != need) return have > need;
    }
    return true;
}

QCoro::Task<void> CommandExecutorService::preExecutionChecks(QString executable, TextMap environment,
                                                             OnOutput onOutput) {
    if (executable == u"flutter") {
        if (!co_await FlutterManager::isInstalled()) throw Exception(FlutterManager::notInstalledMessage());
    } else if (executable == u"brew") {
        if (!co_await HomebrewManager::isInstalled()) throw Exception(HomebrewManager::notInstalledMessage());
    } else if (executable == u"gem" || executable == u"pod") {
        const QString version = co_await getRubyVersion();
        if (version.isEmpty()) throw Exception(rubyMissingMessage());
        if (!isVersionSatisfied(version)) throw Exception(rubyTooOldMessage(version));
        onOutput(QStringLiteral("Ruby version check passed: ") + version);
    }
    // The listing shows the PATH the command is about to get, so it reuses
    // the environment built for it.
    writePaths(environment, onOutput);
}

QCoro::Task<TextMap> CommandExecutorService::runProcess(QString executable, QStringList arguments,
                                                        TextMap environment, QString workingDirectory,
                                                        OnOutput onOutput, ProcessStopper stopper) {
    if (stopper.isStopped()) throw ProcessException(executable, arguments, QStringLiteral("Stopped"));
    CommandOutputParser parser(std::move(onOutput));
    ChildProcess child;
    // Both streams are handed over as their lines arrive, so warnings and
    // output interleave in the order the command wrote them.
    child.onStandardOutput([&parser](const QString &line) { parser.standardOutput(line); });
    child.onStandardError([&parser](const QString &line) { parser.standardError(line); });
    const ProcessStopper::Attachment attached = stopper.attach(child);
    const ChildExit exit =
        co_await child.run(ChildCommand::shell(executable, arguments, std::move(environment), std::move(workingDirectory)));
    if (exit.reason == ChildExit::Reason::InvalidOutput) throw FormatException(exit.message);
    if (!exit.finished()) throw ProcessException(executable, arguments, exit.message);
    if (exit.code() != 0 && parser.signatures().isEmpty())
        throw Exception(QStringLiteral("Command failed with exit code %1").arg(exit.code()));
    co_return parser.signatures();
}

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
    const TextMap environment = co_await getFullEnvironment();
    onOutput(environmentLine(environment));

    std::exception_ptr failure;
    try {
        co_await preExecutionChecks(executable, environment, onOutput);
        co_return co_await runProcess(executable, arguments, environment, workingDirectory, onOutput, stopper);
    } catch (...) {
        failure = std::current_exception();
    }
    co_await handleExecutionError(executable, failure, onOutput, stopper.isStopped());
    std::rethrow_exception(failure);
}
