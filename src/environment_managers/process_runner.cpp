#include "environment_managers/process_runner.h"

#include "environment_managers/process_exception.h"
#include "environment_managers/shell_command.h"

#include <QCoro/QCoroProcess>
#include <QProcess>
#include <QStandardPaths>

ProcessResult ProcessResult::fromFailure(const QString &errorText) { return {-1, QString(), errorText}; }

void ProcessRunner::prepare(QProcess &process, const QString &program, const QStringList &arguments,
                            const TextMap &environment, const QString &workingDirectory) {
    QString resolved = program;
    if (!program.contains(u'/')) {
        const QStringList path = environment.value(QStringLiteral("PATH")).value_or(QString()).split(u':', Qt::SkipEmptyParts);
        const QString found = QStandardPaths::findExecutable(program, path);
        if (!found.isEmpty()) resolved = found;
    }
    process.setProgram(resolved);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment.toProcessEnvironment());
    if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
}

QStringList ProcessRunner::shellArguments(const QString &executable, const QStringList &arguments) {
    return {QStringLiteral("-c"), shellCommandLine(executable, arguments)};
}

int ProcessRunner::exitCodeOf(const QProcess &process) {
    return process.exitStatus() == QProcess::CrashExit ? -process.exitCode() : process.exitCode();
}

QCoro::Task<ProcessResult> ProcessRunner::run(QString program, QStringList arguments, TextMap environment,
                                              QString workingDirectory) {
    QProcess process;
    prepare(process, program, arguments, environment, workingDirectory);
    if (!co_await qCoro(process).start(QIODevice::ReadOnly))
        throw ProcessException(program, arguments, process.errorString());
    co_await qCoro(process).waitForFinished(-1);
    co_return ProcessResult{exitCodeOf(process), QString::fromUtf8(process.readAllStandardOutput()),
                            QString::fromUtf8(process.readAllStandardError())};
}

QCoro::Task<ProcessResult> ProcessRunner::runInShell(QString executable, QStringList arguments, TextMap environment,
                                                     QString workingDirectory) {
    return run(QStringLiteral("/bin/sh"), shellArguments(executable, arguments), std::move(environment),
               std::move(workingDirectory));
}
