#pragma once

#include "environment_managers/text_map.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

class QProcess;

// What a finished process left: its exit code (minus the signal number when
// a signal ended it) and both outputs decoded as UTF-8.
struct ProcessResult {
    int exitCode = 0;
    QString standardOutput;
    QString standardError;

    // The result the tool managers make up after a failure: exit code -1 and
    // the error's text as standard error.
    static ProcessResult fromFailure(const QString &errorText);
};

// Starts child processes and awaits them on the event loop.
class ProcessRunner {
public:
    // Runs `program` directly. A program name without "/" is looked up in the
    // PATH of `environment`, not in the application's. Throws ProcessException
    // when the process cannot be started (missing program or working directory).
    static QCoro::Task<ProcessResult> run(QString program, QStringList arguments, TextMap environment,
                                          QString workingDirectory = {});
    // Runs `/bin/sh -c` with the quoted command line of executable and arguments.
    static QCoro::Task<ProcessResult> runInShell(QString executable, QStringList arguments, TextMap environment,
                                                 QString workingDirectory = {});

    // Starts a prepared process; throws ProcessException (with the platform's
    // error text) when it cannot start.
    static QCoro::Task<void> start(QProcess &process, const QString &executable, const QStringList &arguments);
    static QCoro::Task<void> waitForExit(QProcess &process);
    // Prepares a process without starting it (used by the runner that streams output).
    static void prepare(QProcess &process, const QString &program, const QStringList &arguments,
                        const TextMap &environment, const QString &workingDirectory);
    static QStringList shellArguments(const QString &executable, const QStringList &arguments);
    static int exitCodeOf(const QProcess &process);
};
