/*
 * A run goes through fixed stages: prepare() sets up the QProcess, start() launches it and throws
 * if that fails, waitForExit() suspends until it ends, and then the exit code and both outputs are
 * collected. The stages are separate so that another runner can use them one by one in the same
 * order. The shell variant only rewrites the command into arguments for /bin/sh and goes down the
 * same path.
 */
#include "environment_managers/process_runner.h"

#include "environment_managers/process_exception.h"
#include "environment_managers/shell_command.h"
#include "utils/next_signal.h"

#include <QProcess>
#include <QStandardPaths>

ProcessResult ProcessResult::fromFailure(const QString &errorText) { return {-1, QString(), errorText}; }

void ProcessRunner::prepare(QProcess &process, const QString &program, const QStringList &arguments,
                            const TextMap &environment, const QString &workingDirectory) {
    QString resolved = program;
    // QProcess itself would search the PATH of this application, so a bare name is resolved here
    // against the child's. A name with "/" is taken as it is.
    if (!program.contains(u'/')) {
        const QStringList path = environment.value(QStringLiteral("PATH")).value_or(QString()).split(u':', Qt::SkipEmptyParts);
        const QString found = QStandardPaths::findExecutable(program, path);
        if (!found.isEmpty()) resolved = found;
    }
    process.setProgram(resolved);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment.toProcessEnvironment());
    // Nothing is ever written to a child's input: it reads end-of-file at once
    // instead of waiting forever.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
}

QStringList ProcessRunner::shellArguments(const QString &executable, const QStringList &arguments) {
    return {QStringLiteral("-c"), shellCommandLine(executable, arguments)};
}

int ProcessRunner::exitCodeOf(const QProcess &process) {
    // For a crash exit on Unix, Qt gives the signal number as the exit code. The minus sign keeps
    // the two apart: SIGTERM gives -15, a normal exit with 15 gives 15.
    return process.exitStatus() == QProcess::CrashExit ? -process.exitCode() : process.exitCode();
}

// The executable and arguments serve only the exception's text. They are references, so the caller
// must keep them alive until the task ends, as run() does in its coroutine frame.
QCoro::Task<void> ProcessRunner::start(QProcess &process, const QString &executable, const QStringList &arguments) {
    // A failed start (missing program or working directory) is reported by
    // errorOccurred alone, so the wait is on the state, which covers both outcomes.
    process.start(QIODevice::ReadOnly);
    while (process.state() == QProcess::Starting) co_await nextSignal(&process, &QProcess::stateChanged);
    if (process.error() == QProcess::FailedToStart)
        throw ProcessException(executable, arguments, process.errorString());
}

// Testing the state first means that a process which has already ended returns at once instead of
// waiting for a signal that will not come again.
QCoro::Task<void> ProcessRunner::waitForExit(QProcess &process) {
    while (process.state() != QProcess::NotRunning) co_await nextSignal(&process, &QProcess::stateChanged);
}

QCoro::Task<ProcessResult> ProcessRunner::run(QString program, QStringList arguments, TextMap environment,
                                              QString workingDirectory) {
    QProcess process;
    prepare(process, program, arguments, environment, workingDirectory);
    co_await start(process, program, arguments);
    co_await waitForExit(process);
    co_return ProcessResult{exitCodeOf(process), QString::fromUtf8(process.readAllStandardOutput()),
                            QString::fromUtf8(process.readAllStandardError())};
}

QCoro::Task<ProcessResult> ProcessRunner::runInShell(QString executable, QStringList arguments, TextMap environment,
                                                     QString workingDirectory) {
    // Not a coroutine itself: it hands back the task of run(), whose by-value parameters hold the
    // data.
    return run(QStringLiteral("/bin/sh"), shellArguments(executable, arguments), std::move(environment),
               std::move(workingDirectory));
}
