/*
 * Runs a child in a session of its own and turns its two byte streams into lines for callbacks.
 * ChildProcess is a thin handle on a shared Run, which the coroutines behind run() and stop() also
 * hold. Run::execute() starts the child, waits on its state, drains the streams and builds the
 * ChildExit. A stop, the time limit, bad output or destruction of the owner records forcedEnd and
 * signals the group, and exit() then reports that reason instead of Finished.
 */
#include "environment_managers/child_process.h"

#include "base/errors.h"
#include "base/next_signal.h"
#include "environment_managers/process_exception.h"
#include "environment_managers/shell_command.h"
#include "environment_managers/utf8_stream_decoder.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <array>
#include <csignal>
#include <unistd.h>

namespace {

using Reason = ChildExit::Reason;

// Variables of Pendrel's own that no child gets: the access token a headless
// command may be given is for Pendrel's requests, not for git, Ruby or fastlane.
const QStringList kWithheldVariables = {QStringLiteral("PENDREL_ACCESS_TOKEN")};

QProcessEnvironment childEnvironment(const TextMap &environment) {
    QProcessEnvironment result = environment.toProcessEnvironment();
    // Removed from the finished copy, so the variable is withheld even when the caller put it into
    // `environment`.
    for (const QString &name : kWithheldVariables) result.remove(name);
    return result;
}

// The program to execute: an absolute or relative path as given, a name looked
// up in the child's own PATH, or nothing when the lookup fails.
std::optional<QString> resolveProgram(const QString &program, const TextMap &environment) {
    // A slash skips the lookup, as with /bin/sh in the shell form. Whether such a file exists
    // shows only when the process is started.
    if (program.contains(u'/')) return program;
    const QStringList path =
        environment.value(QStringLiteral("PATH")).value_or(QString()).split(u':', Qt::SkipEmptyParts);
    const QString found = QStandardPaths::findExecutable(program, path);
    if (found.isEmpty()) return std::nullopt;
    return found;
}

} // namespace

ChildCommand ChildCommand::direct(QString program, QStringList arguments, TextMap environment,
                                  QString workingDirectory) {
    return {std::move(program), std::move(arguments), std::move(environment), std::move(workingDirectory), false};
}

ChildCommand ChildCommand::shell(QString executable, QStringList arguments, TextMap environment,
                                 QString workingDirectory) {
    return {std::move(executable), std::move(arguments), std::move(environment), std::move(workingDirectory), true};
}

ProcessResult ProcessResult::fromFailure(const QString &errorText) { return {-1, QString(), errorText}; }

// The state of one run, shared by the ChildProcess and the coroutines of its
// run() and stop(), so that those can finish after the object is destroyed.
class ChildProcess::Run {
public:
    struct Sink {
        LineCallback callback;
        QPointer<QObject> context;
        // Tells "no context given" from "context destroyed": the QPointer is null in both cases,
        // but only the second must silence the callback.
        bool guarded = false;
        // One decoder for each stream, kept between reads, because a multi-byte character can be
        // split across two of them.
        Utf8StreamDecoder decoder;
        QString pending; // the start of a line whose end has not arrived
    };

    QProcess process;
    std::array<Sink, 2> sinks; // standard output, standard error
    QTimer limitTimer;
    QTimer killTimer;
    std::optional<std::chrono::milliseconds> timeLimit;
    std::chrono::milliseconds grace = defaultGracePeriod;
    // Zero until the start has succeeded. It is kept here because QProcess reports no process id
    // once the child has ended, and the group is signalled after that too.
    pid_t group = 0;
    // Empty while nothing has forced an end. The first reason stays, except that invalid output
    // replaces an earlier one.
    std::optional<Reason> forcedEnd;
    QString forcedMessage;

    Run() {
        limitTimer.setSingleShot(true);
        killTimer.setSingleShot(true);
        // The timer is started only when timeLimit is set, so the dereference holds. A limit of
        // 1500 ms reads "Timed out after 1.5 s".
        QObject::connect(&limitTimer, &QTimer::timeout, &limitTimer, [this] {
            terminate(Reason::TimedOut,
                      QStringLiteral("Timed out after %1 s").arg(QString::number(timeLimit->count() / 1000.0)));
        });
        QObject::connect(&killTimer, &QTimer::timeout, &killTimer, [this] { signalGroup(SIGKILL); });
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &process, [this] { read(0); });
        QObject::connect(&process, &QProcess::readyReadStandardError, &process, [this] { read(1); });
    }

    bool isRunning() const { return process.state() != QProcess::NotRunning; }

    // A negative pid makes kill() address the whole group. Before `group` is set the id comes from
    // QProcess, and 0 must be turned away because kill() would take it as Pendrel's own group.
    void signalGroup(int signal) {
        const pid_t pid = group > 0 ? group : static_cast<pid_t>(process.processId());
        if (pid <= 0) return;
        // Before the child has called setsid its group does not exist yet.
        if (::kill(-pid, signal) != 0 && isRunning()) ::kill(pid, signal);
    }

    // Ends the run for `reason`: SIGTERM now, SIGKILL after the grace period.
    void terminate(Reason reason, const QString &message) {
        // A second call neither changes the reason nor restarts the grace period, so repeated
        // stops cannot put off the SIGKILL.
        if (!isRunning() || forcedEnd) return;
        forcedEnd = reason;
        forcedMessage = message;
        signalGroup(SIGTERM);
        killTimer.start(grace);
    }

    // The owner has gone: nothing is delivered any more and the group dies now.
    void abandon() {
        // Cleared even when the child has already ended, because execute() may still have to hand
        // over the last lines.
        for (Sink &sink : sinks) sink.callback = nullptr;
        if (!isRunning()) return;
        // A reason recorded earlier is kept, so a run that had timed out still reports TimedOut.
        if (!forcedEnd) {
            forcedEnd = Reason::Stopped;
            forcedMessage = QStringLiteral("Stopped: its owner was destroyed");
        }
        signalGroup(SIGKILL);
    }

    void read(int channel) {
        // The bytes are taken out before the check, so output that follows a rejection is drained
        // and thrown away.
        const QByteArray bytes = channel == 0 ? process.readAllStandardOutput() : process.readAllStandardError();
        if (bytes.isEmpty() || forcedEnd == Reason::InvalidOutput) return;
        try {
            sinks[channel].pending += sinks[channel].decoder.decode(bytes);
        } catch (const FormatException &error) {
            rejectOutput(error);
            return;
        }
        deliverLines(channel, false);
    }

    void rejectOutput(const FormatException &error) {
        forcedEnd = Reason::InvalidOutput;
        forcedMessage = error.message();
        // Unfinished text of both streams goes, including that of the stream that was valid. The
        // kill below comes without a grace period.
        for (Sink &sink : sinks) sink.pending.clear();
        signalGroup(SIGKILL);
    }

    // Cuts the pending text into lines and keeps an unfinished tail: "a\nbc" delivers "a\n" and
    // leaves "bc", which goes out once atEnd is true.
    void deliverLines(int channel, bool atEnd) {
        Sink &sink = sinks[channel];
        QStringList lines;
        qsizetype start = 0;
        for (;;) {
            const qsizetype lineBreak = sink.pending.indexOf(u'\n', start);
            qsizetype end = lineBreak >= 0 ? lineBreak + 1 : sink.pending.size();
            // The limit counts the line break. An unbroken run of 65536 characters still waits,
            // and one more sends the first 65536 and keeps 1. If the cut falls between the halves
            // of a surrogate pair, the piece is 65535 long.
            if (end - start > kMaxLineLength) {
                end = start + kMaxLineLength;
                if (sink.pending.at(end - 1).isHighSurrogate()) --end; // keep a pair together
            } else if (lineBreak < 0 && !(atEnd && end > start)) {
                break;
            }
            lines.append(sink.pending.mid(start, end - start));
            start = end;
        }
        // Consumed before the first callback runs, so a callback that leads back here cannot have
        // the same lines delivered twice.
        sink.pending.remove(0, start);
        for (const QString &line : lines) {
            // Tested before each line, since the previous callback may have destroyed the context
            // or the ChildProcess. The remaining lines are then dropped.
            if (!sink.callback || (sink.guarded && !sink.context)) return;
            // A copy: the callback may destroy the ChildProcess, which drops the original.
            const LineCallback callback = sink.callback;
            callback(line);
        }
    }

    // Takes what is still buffered, then lets both decoders check that no stream stopped inside a
    // character. The last lines without a line break go out only after both have passed.
    void finishStreams() {
        read(0);
        read(1);
        if (forcedEnd == Reason::InvalidOutput) return;
        for (int channel : {0, 1}) {
            try {
                sinks[channel].decoder.finish();
            } catch (const FormatException &error) {
                rejectOutput(error);
                return;
            }
        }
        deliverLines(0, true);
        deliverLines(1, true);
    }

    // After a crash exit QProcess gives the signal number as exit code on Unix, so a child ended
    // by SIGKILL has signal 9 and code() -9. A forced reason is added to these numbers: a child
    // that catches SIGTERM and exits with 0 is still Stopped, with signal 0.
    ChildExit exit() const {
        ChildExit result;
        if (process.exitStatus() == QProcess::CrashExit)
            result.signal = process.exitCode();
        else
            result.exitCode = process.exitCode();
        if (forcedEnd) {
            result.reason = *forcedEnd;
            result.message = forcedMessage;
        }
        return result;
    }

    // `self` is taken by value, so the coroutine keeps the Run and its QProcess alive after the
    // ChildProcess has gone.
    static QCoro::Task<ChildExit> execute(std::shared_ptr<Run> self, ChildCommand command) {
        const QString program = command.throughShell ? QStringLiteral("/bin/sh") : command.program;
        const std::optional<QString> resolved = resolveProgram(program, command.environment);
        if (!resolved)
            co_return ChildExit{Reason::FailedToStart, 0, 0,
                                program + QStringLiteral(": not found on the search path")};
        QProcess &process = self->process;
        process.setProgram(*resolved);
        // In the shell form only /bin/sh was resolved above. A missing command is therefore found
        // by the shell and ends as exit code 127, not as FailedToStart.
        process.setArguments(command.throughShell ? QStringList{QStringLiteral("-c"),
                                                                shellCommandLine(command.program, command.arguments)}
                                                  : command.arguments);
        process.setProcessEnvironment(childEnvironment(command.environment));
        process.setStandardInputFile(QProcess::nullDevice());
        if (!command.workingDirectory.isEmpty()) process.setWorkingDirectory(command.workingDirectory);
        // A new session: no controlling terminal, and a process group of its own.
        process.setChildProcessModifier([] { ::setsid(); });

        // A failed start is reported by errorOccurred alone, so the wait is on
        // the state, which covers both outcomes.
        process.start(QIODevice::ReadOnly);
        while (process.state() == QProcess::Starting) co_await nextSignal(&process, &QProcess::stateChanged);
        if (process.error() == QProcess::FailedToStart)
            co_return ChildExit{Reason::FailedToStart, 0, 0, process.errorString()};
        self->group = static_cast<pid_t>(process.processId());
        // The limit counts from the successful start and is read once, so setting it later has no
        // effect on this run.
        if (self->timeLimit) self->limitTimer.start(*self->timeLimit);

        while (process.state() != QProcess::NotRunning) co_await nextSignal(&process, &QProcess::stateChanged);
        // Both timers stop before the streams are drained, so neither can signal a child that has
        // already ended.
        self->limitTimer.stop();
        self->killTimer.stop();
        // Whatever the child left in its group goes with it.
        ::kill(-self->group, SIGKILL);
        self->finishStreams();
        co_return self->exit();
    }

    // A loop, because stateChanged also fires when the child goes from starting to running, which
    // is not the end.
    static QCoro::Task<void> waitForEnd(std::shared_ptr<Run> self) {
        while (self->isRunning()) co_await nextSignal(&self->process, &QProcess::stateChanged);
    }
};

ChildProcess::ChildProcess() : m_run(std::make_shared<Run>()) {}

ChildProcess::~ChildProcess() { m_run->abandon(); }

void ChildProcess::onStandardOutput(LineCallback callback, QObject *context) {
    m_run->sinks[0].callback = std::move(callback);
    m_run->sinks[0].context = context;
    m_run->sinks[0].guarded = context != nullptr;
}

void ChildProcess::onStandardError(LineCallback callback, QObject *context) {
    m_run->sinks[1].callback = std::move(callback);
    m_run->sinks[1].context = context;
    m_run->sinks[1].guarded = context != nullptr;
}

void ChildProcess::setTimeLimit(std::chrono::milliseconds limit) { m_run->timeLimit = limit; }

void ChildProcess::setGracePeriod(std::chrono::milliseconds grace) { m_run->grace = grace; }

bool ChildProcess::isRunning() const { return m_run->isRunning(); }

QCoro::Task<ChildExit> ChildProcess::run(ChildCommand command) { return Run::execute(m_run, std::move(command)); }

// Not a coroutine itself: the signal goes out during the call, before the returned task is
// awaited.
QCoro::Task<void> ChildProcess::stop() {
    m_run->terminate(Reason::Stopped, QStringLiteral("Stopped"));
    return Run::waitForEnd(m_run);
}

QCoro::Task<ProcessResult> ChildProcess::collect(ChildCommand command,
                                                 std::optional<std::chrono::milliseconds> timeLimit,
                                                 ProcessStopper stopper) {
    // Tested before anything is started, so a stopper that was used earlier costs no child
    // process.
    if (stopper.isStopped()) throw Stopped();
    ProcessResult result;
    ChildProcess child;
    child.onStandardOutput([&result](const QString &line) { result.standardOutput += line; });
    child.onStandardError([&result](const QString &line) { result.standardError += line; });
    if (timeLimit) child.setTimeLimit(*timeLimit);
    // Declared after `child`, so it is released first and the stopper does not keep a reference to
    // a destroyed object.
    const ProcessStopper::Attachment attached = stopper.attach(child);
    const ChildExit exit = co_await child.run(command);
    // A child that caught the signal and exited normally has signal 0, and SIGTERM, the one sent
    // first, is reported in its place.
    if (exit.reason == ChildExit::Reason::Stopped) throw Stopped(exit.signal != 0 ? exit.signal : SIGTERM);
    if (!exit.finished()) throw ProcessException(command.program, command.arguments, exit.message);
    // A failing exit code is a result here, not an exception: exit status 2 gives 2, and a crash
    // by signal 11 gives -11.
    result.exitCode = exit.code();
    co_return result;
}
