#include "environment_managers/child_process.h"
#include "environment_managers/process_exception.h"
#include "support/await.h"
#include "tools/qt_printers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using Reason = ChildExit::Reason;

namespace {

ChildCommand shell(const QString &script) {
    return ChildCommand::direct(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script},
                                TextMap::fromProcessEnvironment());
}

// A process counts as gone once it has been reaped or is a zombie waiting for
// a parent that is not us.
bool isAlive(qint64 pid) {
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

bool goneWithin5s(qint64 pid) {
    QDeadlineTimer deadline(5000);
    while (isAlive(pid) && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !isAlive(pid);
}

// Collects the lines of both streams, each tagged with its stream.
struct Lines {
    QStringList all;
    void attach(ChildProcess &child, QObject *context = nullptr) {
        child.onStandardOutput([this](const QString &line) { all.append(QStringLiteral("out:") + line); }, context);
        child.onStandardError([this](const QString &line) { all.append(QStringLiteral("err:") + line); }, context);
    }
};

} // namespace

TEST(ChildProcessTest, LinesOfEachStreamArriveWholeAndInOrder) {
    ChildProcess child;
    Lines lines;
    lines.attach(child);
    // "é" split across two writes, a line cut in two writes, a last line without a break.
    const ChildExit exit =
        await(child.run(shell(QStringLiteral("printf 'one\\ntw'; printf 'o\\ncaf\\303'; printf '\\251\\n'; printf "
                                             "'e1\\n' >&2; printf 'e2\\ne3' >&2; printf last"))));
    EXPECT_TRUE(exit.succeeded());
    EXPECT_EQ(lines.all.filter(QStringLiteral("out:")),
              (QStringList{QStringLiteral("out:one\n"), QStringLiteral("out:two\n"), QStringLiteral("out:café\n"),
                           QStringLiteral("out:last")}));
    EXPECT_EQ(lines.all.filter(QStringLiteral("err:")),
              (QStringList{QStringLiteral("err:e1\n"), QStringLiteral("err:e2\n"), QStringLiteral("err:e3")}));
}

TEST(ChildProcessTest, ALineLongerThanTheLimitComesInPieces) {
    ChildProcess child;
    Lines lines;
    lines.attach(child);
    const qsizetype length = ChildProcess::kMaxLineLength * 2 + 10;
    await(child.run(shell(QStringLiteral("head -c %1 /dev/zero | tr '\\0' x; echo").arg(length))));
    ASSERT_EQ(lines.all.size(), 3);
    EXPECT_EQ(lines.all[0].size(), 4 + ChildProcess::kMaxLineLength);
    EXPECT_EQ(lines.all.join(QString()).count(u'x'), length);
    EXPECT_TRUE(lines.all[2].endsWith(u'\n'));
}

TEST(ChildProcessTest, ShellFormQuotesEveryWordAndDirectFormUsesTheChildsPath) {
    QTemporaryDir dir;
    ChildProcess child;
    Lines lines;
    lines.attach(child);
    const QStringList words = {QStringLiteral("$(touch pwned)"), QStringLiteral("a 'b' \"c\""), QString()};
    const ChildExit exit =
        await(child.run(ChildCommand::shell(QStringLiteral("printf"), QStringList{QStringLiteral("[%s]")} + words,
                                            TextMap::fromProcessEnvironment(), dir.path())));
    EXPECT_TRUE(exit.succeeded());
    EXPECT_EQ(lines.all, QStringList{QStringLiteral("out:[$(touch pwned)][a 'b' \"c\"][]")});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));

    // A name is looked up in the child's PATH only: `sh` is not in an empty one.
    ChildProcess direct;
    const ChildExit missing = await(
        direct.run(ChildCommand::direct(QStringLiteral("sh"), {}, TextMap{{QStringLiteral("PATH"), dir.path()}})));
    EXPECT_EQ(missing.reason, Reason::FailedToStart);
    EXPECT_EQ(missing.message, QStringLiteral("sh: not found on the search path"));
}

TEST(ChildProcessTest, ExitsAndFailuresAreReportedInTheResult) {
    QTemporaryDir dir;
    const struct {
        const char *name;
        ChildCommand command;
        Reason reason;
        int code;
        const char *messageStart;
    } cases[] = {
        {"exit code", shell(QStringLiteral("exit 3")), Reason::Finished, 3, ""},
        {"signal", shell(QStringLiteral("kill -TERM $$")), Reason::Finished, -SIGTERM, ""},
        {"missing program", ChildCommand::direct(dir.filePath(QStringLiteral("nope")), {}, {}), Reason::FailedToStart,
         0, ""},
        {"missing folder",
         ChildCommand::direct(QStringLiteral("/bin/sh"), {}, {}, dir.filePath(QStringLiteral("gone"))),
         Reason::FailedToStart, 0, ""},
        {"not UTF-8", shell(QStringLiteral("printf 'ok\\n\\377\\n'; sleep 30")), Reason::InvalidOutput, -SIGKILL,
         "Invalid UTF-8 byte sequence at offset 3"},
        {"cut character", shell(QStringLiteral("printf 'x\\342\\202'")), Reason::InvalidOutput, 0,
         "Invalid UTF-8 byte sequence at offset 1"},
    };
    for (const auto &c : cases) {
        ChildProcess child;
        const ChildExit exit = await(child.run(c.command));
        EXPECT_EQ(exit.reason, c.reason) << c.name;
        EXPECT_EQ(exit.code(), c.code) << c.name;
        EXPECT_EQ(exit.message.isEmpty(), c.reason == Reason::Finished) << c.name;
        if (*c.messageStart) {
            EXPECT_TRUE(exit.message.startsWith(QString::fromUtf8(c.messageStart)))
                << c.name << exit.message.toStdString();
        }
    }
}

TEST(ChildProcessTest, TheAccessTokenIsWithheldFromTheChildAndTheRestPassesThrough) {
    TextMap environment = TextMap::fromProcessEnvironment();
    environment.set(QStringLiteral("PENDREL_ACCESS_TOKEN"), QStringLiteral("ya29.not-for-children"));
    environment.set(QStringLiteral("OTHER_SETTING"), QStringLiteral("kept"));
    for (const bool throughShell : {false, true}) {
        ChildProcess child;
        Lines lines;
        lines.attach(child);
        const ChildCommand command = throughShell ? ChildCommand::shell(QStringLiteral("env"), {}, environment)
                                                  : ChildCommand::direct(QStringLiteral("env"), {}, environment);
        EXPECT_TRUE(await(child.run(command)).succeeded());
        const QString dump = lines.all.join(QString());
        EXPECT_FALSE(dump.contains(QStringLiteral("PENDREL_ACCESS_TOKEN"))) << throughShell;
        EXPECT_TRUE(dump.contains(QStringLiteral("out:OTHER_SETTING=kept\n"))) << throughShell;
    }
}

TEST(ChildProcessTest, ChildHasNoInputAndItsOwnSessionAndGroup) {
    if (!QFile::exists(QStringLiteral("/proc/self/stat"))) GTEST_SKIP() << "needs /proc";
    ChildProcess child;
    Lines lines;
    lines.attach(child);
    // Fields 1, 5, 6 and 7 of stat: pid, process group, session, controlling terminal.
    await(child.run(shell(QStringLiteral("read -r pid comm state ppid group session tty rest < /proc/$$/stat;"
                                         "echo \"$pid $group $session $tty\"; cat; echo read-all"))));
    ASSERT_EQ(lines.all.size(), 2) << lines.all.join(u'|').toStdString();
    const QStringList ids = lines.all[0].mid(4).trimmed().split(u' ');
    EXPECT_EQ(ids[1], ids[0]);                                 // leads its group
    EXPECT_EQ(ids[2], ids[0]);                                 // and its session
    EXPECT_EQ(ids[3], QStringLiteral("0"));                    // without a terminal
    EXPECT_EQ(lines.all[1], QStringLiteral("out:read-all\n")); // `cat` met end-of-file at once
}

TEST(ChildProcessTest, StopEndsTheWholeGroupEvenWhenItIgnoresSigterm) {
    ChildProcess child;
    child.setGracePeriod(200ms);
    qint64 grandchild = 0;
    child.onStandardOutput([&](const QString &line) {
        grandchild = line.trimmed().toLongLong();
        child.stop();
    });
    // The grandchild ignores SIGTERM and holds the pipes; the shell waits for it.
    const ChildExit exit = await(child.run(shell(QStringLiteral("(trap '' TERM; exec sleep 30) & echo $!; wait"))));
    EXPECT_EQ(exit.reason, Reason::Stopped);
    EXPECT_EQ(exit.message, QStringLiteral("Stopped"));
    EXPECT_FALSE(child.isRunning());
    EXPECT_TRUE(goneWithin5s(grandchild));
    await(child.stop()); // nothing left to stop
}

TEST(ChildProcessTest, TimeLimitEndsTheRun) {
    ChildProcess child;
    child.setTimeLimit(200ms);
    child.setGracePeriod(200ms);
    const ChildExit exit = await(child.run(shell(QStringLiteral("trap '' TERM; sleep 30"))));
    EXPECT_EQ(exit.reason, Reason::TimedOut);
    EXPECT_EQ(exit.message, QStringLiteral("Timed out after 0.2 s"));
    EXPECT_EQ(exit.signal, SIGKILL);

    EXPECT_THROW(await(ChildProcess::collect(shell(QStringLiteral("sleep 30")), 100ms)), ProcessException);
}

TEST(ChildProcessTest, AGrandchildHoldingThePipesNeitherDelaysTheEndNorOutlivesIt) {
    ChildProcess child;
    Lines lines;
    lines.attach(child);
    const ChildExit exit = await(child.run(shell(QStringLiteral("sleep 30 & echo $!; echo done"))));
    EXPECT_TRUE(exit.succeeded());
    ASSERT_EQ(lines.all.size(), 2);
    EXPECT_TRUE(goneWithin5s(lines.all[0].mid(4).trimmed().toLongLong()));
}

TEST(ChildProcessTest, DestroyedMidRunKillsTheGroupAndCallsNothingMore) {
    auto child = std::make_unique<ChildProcess>();
    qint64 grandchild = 0;
    int calls = 0;
    // Destroyed from inside its own callback, with a second line already on its way.
    child->onStandardOutput([&](const QString &line) {
        ++calls;
        grandchild = line.trimmed().toLongLong();
        child.reset();
    });
    QCoro::Task<ChildExit> run = child->run(shell(QStringLiteral("sleep 30 & echo $!; echo second; wait")));
    const ChildExit exit = await(std::move(run));
    EXPECT_EQ(exit.reason, Reason::Stopped);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(goneWithin5s(grandchild));
}

TEST(ChildProcessTest, CallbacksStopWhenTheirContextGoes) {
    ChildProcess child;
    auto *screen = new QObject;
    int calls = 0;
    child.onStandardOutput(
        [&](const QString &) {
            ++calls;
            delete screen;
        },
        screen);
    const ChildExit exit = await(child.run(shell(QStringLiteral("echo a; echo b; echo c"))));
    EXPECT_TRUE(exit.succeeded()); // the run itself goes on to its end
    EXPECT_EQ(calls, 1);
}

TEST(ChildProcessTest, CollectGathersBothOutputsAndRaisesWhenTheChildCannotRun) {
    const ProcessResult result = await(ChildProcess::collect(shell(QStringLiteral("echo out; echo err >&2; exit 4"))));
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_EQ(result.standardOutput, QStringLiteral("out\n"));
    EXPECT_EQ(result.standardError, QStringLiteral("err\n"));
    try {
        await(ChildProcess::collect(ChildCommand::direct(QStringLiteral("no-such-tool"), {QStringLiteral("-v")}, {})));
        FAIL() << "no error";
    } catch (const ProcessException &error) {
        EXPECT_EQ(error.executable(), QStringLiteral("no-such-tool"));
        EXPECT_EQ(error.message(), QStringLiteral("no-such-tool: not found on the search path"));
    }
}
