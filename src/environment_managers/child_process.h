#pragma once

#include "environment_managers/process_stopper.h"
#include "environment_managers/text_map.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What to start. `program` is a path, or a name looked up in the PATH of
// `environment` (never in the application's own). In the shell form the child
// is `/bin/sh -c` with every word single-quoted, so the shell only looks the
// first word up in PATH and interprets nothing else. An empty working
// directory means the application's own.
struct ChildCommand {
    QString program;
    QStringList arguments;
    TextMap environment;
    QString workingDirectory;
    bool throughShell = false;

    static ChildCommand direct(QString program, QStringList arguments, TextMap environment,
                               QString workingDirectory = {});
    static ChildCommand shell(QString executable, QStringList arguments, TextMap environment,
                              QString workingDirectory = {});
};

// How a child's run ended.
struct ChildExit {
    enum class Reason {
        Finished,      // the child ended by itself (exit code or signal below)
        Stopped,       // stop() was called, or the ChildProcess was destroyed
        TimedOut,      // the time limit passed
        FailedToStart, // program or working directory missing, not executable, ...
        InvalidOutput, // a stream was not valid UTF-8; the child was killed
    };

    Reason reason = Reason::Finished;
    int exitCode = 0; // the exit status when the child exited by itself
    int signal = 0;   // the signal that ended it, 0 when it exited
    QString message;  // empty for Finished; otherwise says what happened

    bool finished() const { return reason == Reason::Finished; }
    bool succeeded() const { return finished() && exitCode == 0 && signal == 0; }
    // The exit code, or minus the signal number when a signal ended the child.
    int code() const { return signal != 0 ? -signal : exitCode; }
};

// Both outputs of a child run to its end.
struct ProcessResult {
    int exitCode = 0; // ChildExit::code()
    QString standardOutput;
    QString standardError;

    // The result the tool managers make up after a failure: exit code -1 and
    // the error's text as standard error.
    static ProcessResult fromFailure(const QString &errorText);
};

// Runs one child process beside the event loop. Every child Pendrel starts
// (commands, scripts, git, keytool, version probes) goes through this class.
//
// - The child gets `environment` without PENDREL_ACCESS_TOKEN.
// - Standard input is /dev/null: a child that asks a question reads
//   end-of-file instead of waiting forever.
// - The child starts a new session (setsid): it has no controlling terminal,
//   so `sudo` and the like cannot prompt on the terminal Pendrel was started
//   from, and it leads its own process group, which stop(), the time limit and
//   the destructor end as a whole, grandchildren included.
// - Both streams are decoded as UTF-8 and handed over line by line, each line
//   with its "\n" (the last one may lack it); a line longer than
//   kMaxLineLength characters is handed over in pieces. Lines of the two
//   streams reach their callbacks in the order they arrive.
// - When the child ends, whatever it left running in its group is killed, so
//   a background grandchild still holding the output pipes cannot delay the
//   completion or outlive the run.
//
// Lifetime: the object may be destroyed at any time, also from inside one of
// its own callbacks. Destruction kills the group at once and drops every
// callback; a run() still awaited then completes with Reason::Stopped on the
// event loop. One object runs one child: call run() once.
class ChildProcess {
public:
    using LineCallback = std::function<void(const QString &line)>;
    static constexpr std::chrono::milliseconds defaultGracePeriod{3000};
    static constexpr qsizetype kMaxLineLength = 64 * 1024;

    ChildProcess();
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Callbacks for the lines of standard output and standard error, always
    // called on the event loop. With a context they are dropped once the
    // context is destroyed, so a screen that goes away mid-run is never
    // called; pass the widget that shows the lines. Set them before run().
    void onStandardOutput(LineCallback callback, QObject *context = nullptr);
    void onStandardError(LineCallback callback, QObject *context = nullptr);
    // Ends the run with Reason::TimedOut when it lasts longer; none by default.
    void setTimeLimit(std::chrono::milliseconds limit);
    // How long stop() and the time limit wait after SIGTERM before SIGKILL.
    void setGracePeriod(std::chrono::milliseconds grace);

    // Starts the child and completes once it has ended and both streams have
    // been handed over. Never throws: every outcome is in the ChildExit.
    QCoro::Task<ChildExit> run(ChildCommand command);
    // Sends SIGTERM to the child's process group, SIGKILL after the grace
    // period, and completes once the child has ended; run() then reports
    // Reason::Stopped. Does nothing when no child is running. Calling it again
    // while a stop is under way only waits.
    QCoro::Task<void> stop();
    bool isRunning() const;

    // Runs a command to its end and collects both outputs. Throws Stopped
    // when `stopper` stops it (or was stopped before), and ProcessException
    // (executable, arguments, the ChildExit message) when the child cannot
    // start, times out or writes output that is not UTF-8.
    static QCoro::Task<ProcessResult> collect(ChildCommand command,
                                              std::optional<std::chrono::milliseconds> timeLimit = std::nullopt,
                                              ProcessStopper stopper = {});

private:
    class Run;
    std::shared_ptr<Run> m_run;
};
