#include "environment_managers/process_exception.h"
#include "services/command_executor_service.h"
#include "services/ruby_check.h"
#include "support/await.h"
#include "support/stub_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include "tools/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// Ordering tests do not depend on the machine's speed: a stub that calls
// `ack WORD` waits until the log has received a line whose last word is WORD
// (for at most ten seconds, so a fault fails the test instead of hanging it).
const QString kAck = QStringLiteral(
    "ack() { i=0; while [ ! -e \"$HOME/acks/$1\" ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done; }\n");

void acknowledge(const QString &line) {
    const QString folder = qEnvironmentVariable("HOME") + QStringLiteral("/acks");
    const QString word = line.trimmed().section(u' ', -1);
    if (word.isEmpty() || word.contains(u'/') || !QFileInfo(folder).isDir()) return;
    QFile mark(folder + u'/' + word);
    mark.open(QIODevice::WriteOnly);
}

void addOrderedTool(StubTools &tools, const QString &name, const QString &body) {
    QDir().mkpath(tools.home() + QStringLiteral("/acks"));
    tools.addTool(name, kAck + body);
}

// Runs a command and returns its log; the error's text, if any, goes to *error.
QStringList run(const QString &executable, const QStringList &arguments, QString *error = nullptr,
                const QString &workingDirectory = {}, TextMap *signatures = nullptr, ProcessStopper stopper = {}) {
    QStringList log;
    try {
        const TextMap captured = await(CommandExecutorService::executeCommand(
            executable, arguments,
            [&log](const QString &line) {
                log.append(line);
                acknowledge(line);
            },
            workingDirectory, stopper));
        if (signatures) *signatures = captured;
    } catch (const std::exception &e) {
        if (error)
            *error = errorText(e);
        else
            ADD_FAILURE() << e.what();
    }
    return log;
}

// The lines after the header: the command's own output.
QStringList outputOf(const QStringList &log) { return log.mid(1); }

QStringList describedEnvironment() {
    QStringList log;
    await(CommandExecutorService::describeEnvironment([&log](const QString &line) { log.append(line); }));
    return log;
}

} // namespace

// A command logs its header and its output, each line without its line
// break; the environment and the search path are described on their own,
// once per run, not with every command.
TEST(CommandExecutorServiceTest, LogOfACommandAndTheEnvironmentDescription) {
    StubTools tools;
    tools.setEnv("GEM_HOME", QString());                                 // empty: not listed
    tools.setEnv("RBENV_ROOT", tools.home());                            // exists: ✓
    tools.setEnv("GEM_PATH", tools.root() + QStringLiteral("/missing")); // absent: ✗
    tools.setEnv("PATH", tools.bin() + QStringLiteral("::/usr/bin:/bin"));
    const QString dir = tools.root() + QStringLiteral("/project");
    QDir().mkpath(dir);
    QFile script(dir + QStringLiteral("/clean.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho cleaned\nprintf 'no line break'\n");
    script.close();

    EXPECT_EQ(run(QStringLiteral("chmod"), {QStringLiteral("+x"), QStringLiteral("clean.sh")}, nullptr, dir),
              QStringList{QStringLiteral("\n$ chmod +x clean.sh")});
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/clean.sh")).isExecutable());
    const QStringList second = run(QStringLiteral("./clean.sh"), {}, nullptr, dir);
    EXPECT_EQ(second, (QStringList{QStringLiteral("\n$ ./clean.sh "), QStringLiteral("cleaned"),
                                   QStringLiteral("no line break")}));

    const TextMap env = await(CommandExecutorService::getFullEnvironment());
    const QStringList pathEntries = env.value(QStringLiteral("PATH"))->split(u':', Qt::SkipEmptyParts);
    QStringList expected{CommandExecutorService::environmentLine(env), QStringLiteral("\nEnvironment Paths:"),
                         QStringLiteral("================")};
    for (const QString &entry : pathEntries) expected.append(QStringLiteral("✓ ") + entry);
    expected << QStringLiteral("\nSpecial Paths:") << QStringLiteral("=============")
             << QStringLiteral("✓ RBENV_ROOT: ") + tools.home()
             << QStringLiteral("✗ GEM_PATH: ") + tools.root() + QStringLiteral("/missing");
    const QStringList described = describedEnvironment();
    EXPECT_EQ(described, expected);
    // The inherited PATH with its empty entry is one element; the listing skips the empty piece.
    EXPECT_FALSE(described.contains(QStringLiteral("✓ ")));
}

TEST(CommandExecutorServiceTest, EnvironmentIsRebuiltAndSecretsAreMaskedInTheLog) {
    StubTools tools;
    tools.setEnv("LANG", QStringLiteral("C"));
    tools.setEnv("GITHUB_TOKEN", QStringLiteral("ghp_secret"));
    // Named innocently, but shaped like a GitHub token.
    const QString pat = QStringLiteral("ghp_0123456789abcdefghijABCDEFGHIJ012345");
    tools.setEnv("GITHUB_PAT", pat);
    tools.addTool(QStringLiteral("envdump"), QStringLiteral("echo \"$LANG $LANGUAGE $LC_ALL $TERM $GITHUB_TOKEN\""));
    const QStringList log =
        run(QStringLiteral("envdump"), {QStringLiteral("https://x:%1@github.com/o/r.git").arg(pat)});
    EXPECT_EQ(log[0], QStringLiteral("\n$ envdump https://x:****@github.com/o/r.git"));
    EXPECT_FALSE(log.join(u'\n').contains(pat));
    EXPECT_EQ(outputOf(log),
              QStringList{QStringLiteral("en_US.UTF-8 en_US.UTF-8 en_US.UTF-8 xterm-256color ghp_secret")});
    const QString line = describedEnvironment().first();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Environment: {")));
    EXPECT_TRUE(line.contains(QStringLiteral("LANG: en_US.UTF-8")));
    EXPECT_TRUE(line.contains(QStringLiteral("GITHUB_TOKEN: ****")));
    EXPECT_TRUE(line.contains(QStringLiteral("GITHUB_PAT: ****")));
    EXPECT_FALSE(line.contains(QStringLiteral("ghp_secret")));
    EXPECT_FALSE(line.contains(pat));
}

TEST(CommandExecutorServiceTest, ArgumentsReachTheCommandVerbatimAndAreNeverRunByTheShell) {
    StubTools tools;
    tools.addTool(QStringLiteral("echoargs"), QStringLiteral("for a in \"$@\"; do printf '[%s]' \"$a\"; done"));
    const QString dir = tools.root();
    const QStringList hostile = {
        QStringLiteral("'; touch pwned #"), QStringLiteral("$(touch pwned)"), QStringLiteral("`touch pwned`"),
        QStringLiteral("a b  *"),           QStringLiteral("$HOME"),          QStringLiteral("x\"y'z\\"),
        QStringLiteral("; touch pwned"),    QStringLiteral("| touch pwned"),  QString()};
    QString expected;
    for (const QString &argument : hostile) expected += u'[' + argument + u']';
    const QStringList log = run(QStringLiteral("echoargs"), hostile, nullptr, dir);
    EXPECT_EQ(outputOf(log).join(QString()), expected);
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/pwned")));

    // The executable word is quoted too.
    QString error;
    run(QStringLiteral("true; touch pwned"), {}, &error, dir);
    EXPECT_TRUE(
        error.startsWith(QStringLiteral("Exception: Command failed with exit code 127: `true; touch pwned` in ")))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/pwned")));
}

TEST(CommandExecutorServiceTest, StandardErrorChunksBecomeWarningsAndBlankOnesAreDropped) {
    StubTools tools;
    addOrderedTool(tools, QStringLiteral("noisy"),
                   QStringLiteral("echo one; ack one; printf '  \\n' >&2; echo careful >&2; ack careful; echo two"));
    EXPECT_EQ(outputOf(run(QStringLiteral("noisy"), {})),
              (QStringList{QStringLiteral("one"), QStringLiteral("Warning: careful"), QStringLiteral("two")}));
}

TEST(CommandExecutorServiceTest, SignaturesAreCapturedAndExcuseANonZeroExit) {
    StubTools tools;
    tools.addTool(QStringLiteral("keys"), QStringLiteral("echo BEGIN_SIGNATURES; echo 'SHA1: AB:CD'; echo single;"
                                                         "echo 'SHA-256: 11:22 extra'; echo END_SIGNATURES; exit 1"));
    TextMap signatures;
    const QStringList log = run(QStringLiteral("keys"), {}, nullptr, {}, &signatures);
    EXPECT_EQ(signatures, (TextMap{{QStringLiteral("SHA1"), QStringLiteral("AB:CD")},
                                   {QStringLiteral("SHA-256"), QStringLiteral("11:22")}}));
    EXPECT_EQ(outputOf(log), (QStringList{QStringLiteral("Added Signature - SHA1: AB:CD"),
                                          QStringLiteral("Added Signature - SHA-256: 11:22"),
                                          QStringLiteral("Captured Signatures: {SHA1: AB:CD, SHA-256: 11:22}")}));
}

// Every failure names the command and its folder and says what to do; it is
// logged once and raised unchanged.
TEST(CommandExecutorServiceTest, FailuresNameTheCommandTheFolderAndWhatToDo) {
    StubTools tools;
    tools.addTool(QStringLiteral("fails"), QStringLiteral("echo partial; exit 1"));
    tools.addTool(QStringLiteral("complains"),
                  QStringLiteral("echo 'complains: the bundle id is not valid' >&2; exit 3"));
    tools.addTool(QStringLiteral("own127"), QStringLiteral("exit 127"));
    const QString here = QDir::currentPath();
    const QString gone = tools.root() + QStringLiteral("/gone");
    const struct {
        QString executable;
        QStringList arguments;
        QString workingDirectory;
        QString error; // the whole text
    } cases[] = {
        {QStringLiteral("fails"),
         {QStringLiteral("--x")},
         tools.root(),
         QStringLiteral("Exception: Command failed with exit code 1: `fails --x` in %1. Its output above says why; put "
                        "that right, then try again.")
             .arg(tools.root())},
        {QStringLiteral("complains"),
         {},
         {},
         QStringLiteral("Exception: Command failed with exit code 3: `complains` in %1. It said: complains: the bundle "
                        "id is not valid\nPut right what it names, then try again.")
             .arg(here)},
        {QStringLiteral("pod"),
         {QStringLiteral("install")},
         tools.root(),
         QStringLiteral("Exception: Command failed with exit code 127: `pod install` in %1. pod was not found on the "
                        "search path: install CocoaPods (gem install cocoapods, or brew install cocoapods on macOS), "
                        "then try again.")
             .arg(tools.root())},
        {QStringLiteral("no-such-tool"),
         {},
         {},
         QStringLiteral(
             "Exception: Command failed with exit code 127: `no-such-tool` in %1. no-such-tool was not found on "
             "the search path: install no-such-tool, or add the folder that holds it to PATH, then try again.")
             .arg(here)},
        // Found, but exits with the shell's "not found" code itself.
        {QStringLiteral("own127"),
         {},
         {},
         QStringLiteral("Exception: Command failed with exit code 127: `own127` in %1. Its output above says why; put "
                        "that right, then try again.")
             .arg(here)},
        {QStringLiteral("fails"),
         {},
         gone,
         QStringLiteral("Exception: The folder %1 does not exist, so `fails` cannot run there. Create it, or choose "
                        "another folder.")
             .arg(gone)},
    };
    tools.addTool(QStringLiteral("ruby"), QStringLiteral("echo 'ruby 3.2.2'"),
                  QStringLiteral(".rbenv/shims")); // for pod
    for (const auto &c : cases) {
        QString error;
        const QStringList log = run(c.executable, c.arguments, &error, c.workingDirectory);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(log.last(), QStringLiteral("Failed to execute command: ") + error);
        EXPECT_EQ(log.filter(QStringLiteral("Failed to execute command: ")).size(), 1);
    }
    // The shell's complaint about a missing executable is logged as a warning.
    QString error;
    EXPECT_FALSE(run(QStringLiteral("no-such-tool"), {}, &error).filter(QStringLiteral("Warning: ")).isEmpty());
}

TEST(CommandExecutorServiceTest, RubyVersionGatesGemAndPod) {
    const struct {
        const char *version;
        bool passes;
    } table[] = {{"3.0.2", true},  {"3.0.10", true}, {"3.1.0", true}, {"2.7.8", false},
                 {"3.0.1", false}, {"3", false},     {"10.0.0", true}};
    for (const auto &row : table)
        EXPECT_EQ(RubyCheck::isVersionSatisfied(QString::fromUtf8(row.version)), row.passes) << row.version;

    EXPECT_EQ(RubyCheck::rubyMissingMessage(),
              QStringLiteral("Ruby is not installed or not accessible.\nPlease install Ruby >= 3.0.2 using:\n"
                             "1. Using rbenv:\n   rbenv install 3.0.2\n   rbenv global 3.0.2\n   rbenv rehash\n"
                             "2. Or using rvm:\n   rvm install 3.0.2\n   rvm use 3.0.2 --default\n"));

    StubTools tools;
    tools.addTool(QStringLiteral("pod"), QStringLiteral("echo 1.15.2"));
    QString error;
    // The system folders are always on the child's PATH: only a machine
    // without Ruby shows the missing-Ruby message.
    if (QStandardPaths::findExecutable(QStringLiteral("ruby"), {QStringLiteral("/usr/local/bin"),
                                                                QStringLiteral("/usr/bin"), QStringLiteral("/bin")})
            .isEmpty()) {
        EXPECT_EQ(run(QStringLiteral("pod"), {QStringLiteral("--version")}, &error).last(),
                  QStringLiteral("Failed to execute command: Exception: ") + RubyCheck::rubyMissingMessage());
    }

    // rbenv's shims come first in the child's PATH.
    tools.addTool(QStringLiteral("ruby"), QStringLiteral("echo 'ruby 2.7.8p225 (2023-03-30 revision 1f4d455848)'"),
                  QStringLiteral(".rbenv/shims"));
    QStringList log = run(QStringLiteral("pod"), {QStringLiteral("--version")}, &error);
    EXPECT_EQ(error, QStringLiteral("Exception: ") + RubyCheck::rubyTooOldMessage(QStringLiteral("2.7.8")));
    EXPECT_EQ(log.last(), QStringLiteral("Failed to execute command: ") + error); // no repair for pod
    EXPECT_TRUE(RubyCheck::rubyTooOldMessage(QStringLiteral("2.7.8"))
                    .startsWith(QStringLiteral(
                        "Ruby version 2.7.8 is not sufficient (required >= 3.0.2).\nCurrent version: 2.7.8\n")));

    tools.addTool(QStringLiteral("ruby"), QStringLiteral("echo 'ruby 3.0.10p0'"), QStringLiteral(".rbenv/shims"));
    log = run(QStringLiteral("pod"), {QStringLiteral("--version")});
    EXPECT_EQ(log[1], QStringLiteral("Ruby version check passed: 3.0.10"));
    EXPECT_EQ(log.last(), QStringLiteral("1.15.2"));
}

// A Ruby that is there is never called "not installed": one whose `ruby -v`
// fails says so with its own words, and one whose version line is not
// understood lets `pod` run with a warning.
TEST(CommandExecutorServiceTest, RubyThatIsThereIsNotReportedMissing) {
    StubTools tools;
    tools.addTool(QStringLiteral("pod"), QStringLiteral("echo 1.15.2"));
    tools.addTool(
        QStringLiteral("ruby"),
        QStringLiteral("echo \"rbenv: version \\`3.2.2' is not installed (set by /p/.ruby-version)\" >&2; exit 1"),
        QStringLiteral(".rbenv/shims"));
    QString error;
    run(QStringLiteral("pod"), {QStringLiteral("--version")}, &error);
    EXPECT_EQ(error, QStringLiteral("Exception: Ruby is installed, but `ruby -v` failed with exit code 1: rbenv: "
                                    "version `3.2.2' is not installed (set by /p/.ruby-version).\nRepair the Ruby "
                                    "set-up that this names (with rbenv: `rbenv versions` lists what is installed, "
                                    "`rbenv global <version>` picks one), then try again."));

    tools.addTool(QStringLiteral("ruby"), QStringLiteral("echo 'ruby 3.3 (built from source)'"),
                  QStringLiteral(".rbenv/shims"));
    const QStringList log = run(QStringLiteral("pod"), {QStringLiteral("--version")});
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("\n$ pod --version"),
                           QStringLiteral("Warning: version not understood: ruby 3.3 (built from source); going on "
                                          "without the version check"),
                           QStringLiteral("1.15.2")}));
}

TEST(CommandExecutorServiceTest, FailedFlutterCommandIsRepairedAndTheFirstErrorStillReachesTheCaller) {
    StubTools tools;
    // Installed, but `build` fails; every repair step succeeds.
    tools.addTool(QStringLiteral("flutter"), QStringLiteral("[ \"$1\" = build ] && exit 3; exit 0"));
    testing::internal::CaptureStdout();
    QString error;
    const QStringList log = run(QStringLiteral("flutter"), {QStringLiteral("build")}, &error);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Exception: Command failed with exit code 3: `flutter build` in ")))
        << error.toStdString();
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{QStringLiteral("Failed to execute command: ") + error,
                                                    QStringLiteral("Attempting to repair Flutter installation...")}));
    EXPECT_EQ(tools.calls().mid(tools.calls().size() - 4),
              (QStringList{QStringLiteral("flutter pub cache clean"), QStringLiteral("flutter clean"),
                           QStringLiteral("flutter pub get"), QStringLiteral("flutter doctor --android-licenses")}));
}

TEST(CommandExecutorServiceTest, MissingFlutterAndBrewFailTheirChecks) {
    StubTools tools;
    testing::internal::CaptureStdout();
    QString error;
    QString brewError;
    QStringList log = run(QStringLiteral("flutter"), {QStringLiteral("--version")}, &error);
    const QStringList brewLog = run(QStringLiteral("brew"), {QStringLiteral("doctor")}, &brewError);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(error,
              QStringLiteral(
                  "Exception: Flutter is not installed. To install Flutter:\n\n1. Download Flutter SDK:\n   git clone "
                  "https://github.com/flutter/flutter.git ~/flutter") +
                  error.mid(error.indexOf(QStringLiteral("\n\n2."))));
    EXPECT_FALSE(log.contains(QStringLiteral("\nEnvironment Paths:"))); // the check failed before the listing

    EXPECT_TRUE(brewError.startsWith(
        QStringLiteral("Exception: Homebrew is not installed. Homebrew is not installed. To install it:\n\n"
                       "1. Open Terminal\n2. Run this command:\n   /bin/bash -c \"$(curl -fsSL ")));
    EXPECT_EQ(brewLog.last(), QStringLiteral("Attempting to repair Homebrew installation..."));
}

TEST(CommandExecutorServiceTest, OutputIsDecodedAsAUtf8Stream) {
    StubTools tools;
    // "é" = C3 A9 written in two writes with a pause between them.
    tools.addTool(QStringLiteral("split-char"), QStringLiteral("printf 'caf\\303'; sleep 0.2; printf '\\251\\n'"));
    EXPECT_EQ(outputOf(run(QStringLiteral("split-char"), {})).join(QString()), QStringLiteral("café"));

    addOrderedTool(tools, QStringLiteral("garbage"), QStringLiteral("printf 'ok\\n'; ack ok; printf '\\377\\376\\n'"));
    QString error;
    const QStringList log = run(QStringLiteral("garbage"), {}, &error);
    EXPECT_TRUE(error.startsWith(QStringLiteral("FormatException: "))) << error.toStdString();
    EXPECT_EQ(outputOf(log).first(), QStringLiteral("ok"));

    tools.addTool(QStringLiteral("cut-char"), QStringLiteral("printf 'x\\342\\202'")); // ends inside "€"
    run(QStringLiteral("cut-char"), {}, &error);
    EXPECT_TRUE(error.startsWith(QStringLiteral("FormatException: "))) << error.toStdString();
}

TEST(CommandExecutorServiceTest, AStoppedCommandFailsWithoutARepairAndAStoppedStopperStartsNothing) {
    StubTools tools;
    tools.addTool(QStringLiteral("flutter"),
                  QStringLiteral("[ \"$1\" = run ] && { echo running; exec sleep 30; }; exit 0"));
    ProcessStopper stopper;
    QStringList log;
    QString error;
    try {
        await(CommandExecutorService::executeCommand(
            QStringLiteral("flutter"), {QStringLiteral("run")},
            [&](const QString &line) {
                log.append(line);
                if (line == u"running") stopper.stop(); // the caller's Stop button
            },
            {}, stopper));
    } catch (const std::exception &e) {
        error = errorText(e);
    }
    EXPECT_EQ(error, QStringLiteral("Stopped by the user"));
    EXPECT_EQ(log.last(), QStringLiteral("Failed to execute command: ") + error); // no repair follows
    EXPECT_FALSE(tools.calls().contains(QStringLiteral("flutter clean")));

    const qsizetype calls = tools.calls().size();
    run(QStringLiteral("flutter"), {QStringLiteral("run")}, &error, {}, nullptr, stopper);
    EXPECT_EQ(error, QStringLiteral("Stopped by the user"));
    EXPECT_FALSE(tools.calls().mid(calls).contains(QStringLiteral("flutter run")));
}

TEST(CommandExecutorServiceTest, VerifyEnvironmentAlwaysSucceeds) {
    EXPECT_TRUE(await(CommandExecutorService::verifyEnvironment([](const QString &) {})));
}
