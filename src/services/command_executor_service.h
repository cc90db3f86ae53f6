#pragma once

#include "environment_managers/process_stopper.h"
#include "environment_managers/text_map.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

// Receives every line the runner reports, in the order produced, always on
// the event loop.
using OnOutput = std::function<void(const QString &)>;

// Runs the external commands of the set-up pipeline with a rebuilt
// environment, logging a header line before the command's own output, and
// tries to repair the tool chain when a command fails. The environment and the
// search path the commands get are the same for a whole run, so a run logs
// them once (describeEnvironment), not with every command. Holds no state:
// every operation is static and may be called through any instance, one
// command after another.
class CommandExecutorService {
public:
    // Runs `executable` (a name looked up in the child's PATH, or a path
    // relative to workingDirectory) through /bin/sh -c with every word
    // single-quoted, so no argument is ever interpreted by the shell. An empty
    // workingDirectory means the application's own. Returns the signatures
    // printed between BEGIN_SIGNATURES and END_SIGNATURES. Output lines are
    // handed on without their line break. Throws Exception "Command failed
    // with exit code N: `command` in FOLDER. " + what to do (CommandFailure)
    // for a non-zero exit with nothing captured, Exception for a working
    // directory that does not exist, the installation messages of the
    // pre-checks, ProcessException when the process cannot start, Stopped
    // when it was stopped, FormatException for output that is not UTF-8;
    // the failure is logged and a repair tried before it is rethrown. There
    // is no time limit: a caller that must be able to end a long command
    // passes a copy of its ProcessStopper and calls stop() on its own copy
    // (the command then fails with Stopped and no repair runs); a stopper
    // that was stopped refuses to start the command.
    static QCoro::Task<TextMap> executeCommand(QString executable, QStringList arguments, OnOutput onOutput,
                                               QString workingDirectory = {}, ProcessStopper stopper = {});
    // The process environment with LANG, LANGUAGE, LC_ALL = en_US.UTF-8,
    // TERM = xterm-256color and PATH from PathBuilder::constructPath().
    static QCoro::Task<TextMap> getFullEnvironment();
    // Writes the "Environment: " line, then the child's PATH entries and the
    // special tool variables.
    static QCoro::Task<void> describeEnvironment(OnOutput onOutput);
    static QCoro::Task<bool> verifyEnvironment(OnOutput onOutput);
    // "Environment: " + the environment's masked text form (secrets hidden).
    static QString environmentLine(const TextMap &environment);

private:
    static QCoro::Task<void> preExecutionChecks(QString executable, TextMap environment, OnOutput onOutput);
    static QCoro::Task<TextMap> runProcess(QString executable, QStringList arguments, TextMap environment,
                                           QString workingDirectory, OnOutput onOutput, ProcessStopper stopper);
    static QCoro::Task<void> handleExecutionError(QString executable, std::exception_ptr error, OnOutput onOutput,
                                                  bool stopped);
    static void writePaths(const TextMap &environment, const OnOutput &onOutput);
};
