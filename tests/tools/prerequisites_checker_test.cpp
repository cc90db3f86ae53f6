/*
 * Runs the prerequisite checks against shell stubs in place of real tools and compares the
 * recorded status and version of each tool with what its stub printed and how it exited. The tests
 * set up a StubTools first, since the probes find tools through the environment it prepares, then
 * await checkPrerequisites() and read the results back by key. Two tests swap in a git that never
 * answers and follow the process id it leaves in a file, to see its child ended by the time limit
 * or by the checker's destruction. The doctor test sends the same stubs through runDoctorCommand()
 * and reads the printed rows.
 */
#include "cli/subcommands.h"
#include "environment_managers/flutter_manager.h"
#include "services/prerequisites_checker.h"
#include "support/await.h"
#include "support/process_state.h"
#include "support/stub_tools.h"
#include "tools/qt_printers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// ~/.rbenv/shims comes first in the runner's PATH, so these stubs shadow any real tool.
void addVersionTools(StubTools &tools) {
    const QString shims = QStringLiteral(".rbenv/shims");
    // The second line must not reach the recorded version; the tests expect "git version 2.39.2"
    // alone.
    tools.addTool(QStringLiteral("git"), QStringLiteral("echo 'git version 2.39.2'; echo second line"), shims);
    tools.addTool(QStringLiteral("fvm"), QStringLiteral("echo '  3.1.0  '"), shims);
    // Prints a believable version but exits with 1, so a check that looked at the output alone
    // would wrongly count it as found.
    tools.addTool(QStringLiteral("dart"), QStringLiteral("echo 'Dart SDK version: 3.3.0' >&2; exit 1"), shims);
    tools.addTool(QStringLiteral("java"), QStringLiteral("echo 'openjdk version \"1.8.0_392\"' >&2"), shims);
    tools.addTool(QStringLiteral("node"), QStringLiteral("exit 0"), shims);
    // The version has to be cut from "2.7.8p225" to 2.7.8 and then compared with the 3.0.2
    // minimum, so this stub gives "found" together with a "too old" note.
    tools.addTool(QStringLiteral("ruby"), QStringLiteral("echo 'ruby 2.7.8p225 (2023-03-30 revision 1f4d455848)'"),
                  shims);
}

// A git that never answers; the id of the child it waits on is in the returned file.
QString addHangingGit(StubTools &tools) {
    // The sleep runs in the background so that $! can give its id, and wait keeps the shell alive
    // beside it. Ending the shell alone would leave the sleep running. Added after
    // addVersionTools(), this takes the place of the git stub there.
    tools.addTool(QStringLiteral("git"), QStringLiteral("sleep 30 & echo $! > \"$HOME/hung.pid\"; wait"),
                  QStringLiteral(".rbenv/shims"));
    return tools.home() + QStringLiteral("/hung.pid");
}

// Runs the event loop in slices of at most 10 ms while it polls, so that work the checker does
// through Qt events can go on. The state is read once more after the loop, so a process that ended
// just as the deadline passed still counts.
bool endsWithin5s(qint64 pid) {
    QDeadlineTimer deadline(5000);
    while (!processEnded(pid) && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return processEnded(pid);
}

} // namespace

// The refresh button is how the user says an SDK was installed: the search
// that otherwise holds for as long as PATH stays the same starts again.
TEST(PrerequisitesCheckerTest, ACheckSearchesForTheFlutterSdkAfresh) {
    StubTools tools;
    tools.addTool(QStringLiteral("which"), QStringLiteral("exit 1"));
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), std::nullopt);
    // Replaces the failing stub, yet the answer stays nullopt: PATH is the same, so the result of
    // the first search still holds.
    tools.addTool(QStringLiteral("which"), QStringLiteral("echo /opt/sdk/flutter/bin/flutter"));
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), std::nullopt);

    PrerequisitesChecker checker(false);
    await(checker.checkPrerequisites());
    // The result is the SDK's root, so "/opt/sdk/flutter/bin/flutter" loses its last two parts.
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), QStringLiteral("/opt/sdk/flutter"));
}

TEST(PrerequisitesCheckerTest, ChecksRecordStatusAndFirstVersionLines) {
    StubTools tools;
    addVersionTools(tools);
    PrerequisitesChecker checker;
    // Loading is already true before the first check, so the false statuses on the next line mean
    // "not known yet" and not "missing".
    EXPECT_TRUE(checker.isLoading());
    for (const QString &key : PrerequisitesChecker::toolKeys()) EXPECT_FALSE(checker.status(key)) << key.toStdString();

    CaptureStdout();
    await(checker.checkPrerequisites());
    const QString console = QString::fromStdString(GetCapturedStdout());

    EXPECT_FALSE(checker.isLoading());
    // Status and version are asked for by separate keys, which differ in two rows: xcode has its
    // version under "/usr/bin/xcodebuild" and cocoapods under "pod".
    const struct {
        const char *key;
        const char *versionKey;
        bool found;
        const char *version;
    } expected[] = {
        {"git", "git", true, "git version 2.39.2"},
        {"flutter", "flutter", false, ""},                       // missing: the shell exits with 127
        {"fvm", "fvm", true, "3.1.0"},                           // trimmed
        {"dart", "dart", false, ""},                             // non-zero exit
        {"java", "java", true, "openjdk version \"1.8.0_392\""}, // version on standard error only
        {"node", "node", true, ""},                              // no output at all
        {"xcode", "/usr/bin/xcodebuild", false, ""},
        {"chrome", "chrome", false, ""},
        {"android_studio", "android_studio", false, ""},
        {"vs_code", "vs_code", false, ""},
        // Set-up's own Ruby check: installed, and why set-up cannot use it.
        {"ruby", "ruby", true, "2.7.8 (too old: set-up needs 3.0.2 or newer)"},
        {"cocoapods", "pod", false, ""},
    };
    for (const auto &row : expected) {
        EXPECT_EQ(checker.status(QString::fromUtf8(row.key)), row.found) << row.key;
        EXPECT_EQ(checker.version(QString::fromUtf8(row.versionKey)), QString::fromUtf8(row.version)) << row.key;
    }
    // A found tool is printed as "key: version"; dart failed, so it gets no line although its stub
    // wrote a version.
    EXPECT_TRUE(console.contains(QStringLiteral("git: git version 2.39.2\n")));
    EXPECT_FALSE(console.contains(QStringLiteral("dart:")));
}

TEST(PrerequisitesCheckerTest, DirectoryChecksLookForBundles) {
    StubTools tools;
    EXPECT_TRUE(PrerequisitesChecker::checkPath(tools.home()));
    EXPECT_FALSE(PrerequisitesChecker::checkPath(tools.home() + QStringLiteral("/Android Studio.app")));
    // Only the file's presence counts, so its script is empty. An existing path that is a plain
    // file is refused, as a bundle is a directory.
    tools.addTool(QStringLiteral("file"), QString());
    EXPECT_FALSE(PrerequisitesChecker::checkPath(tools.bin() + QStringLiteral("/file")));
}

TEST(PrerequisitesCheckerTest, LoadingFlagIsSetThenClearedAndADestroyedCheckerStopsTheSequence) {
    StubTools tools;
    addVersionTools(tools);
    auto *checker = new PrerequisitesChecker(false);
    QSignalSpy changed(checker, &PrerequisitesChecker::changed);
    QList<bool> loading;
    QObject::connect(checker, &PrerequisitesChecker::changed, [&] { loading.append(checker->isLoading()); });
    await(checker->checkPrerequisites());
    EXPECT_EQ(loading.first(), true);
    EXPECT_EQ(loading.last(), false);
    // One signal as loading starts, one for each check and one as loading ends: n checks give n +
    // 2.
    EXPECT_EQ(changed.count(), 1 + PrerequisitesChecker::checks().size() + 1);

    // Destroyed while its first command runs: the sequence ends without touching it.
    auto task = checker->checkPrerequisites();
    delete checker;
    await(std::move(task));
}

TEST(DoctorCommandTest, PrintsOneRowPerToolAndExitsZero) {
    StubTools tools;
    addVersionTools(tools);
    CaptureStdout();
    const int code = runDoctorCommand({});
    const QStringList rows = QString::fromStdString(GetCapturedStdout()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(code, 0);
    // An ASSERT, because rows[4] below would read past the end of a list that came out too short.
    ASSERT_EQ(rows.size(), PrerequisitesChecker::checks().size());
    EXPECT_EQ(rows[0].simplified(), QStringLiteral("Git found git version 2.39.2"));
    EXPECT_EQ(rows[1].simplified(), QStringLiteral("Flutter missing"));
    EXPECT_EQ(rows[4].simplified(), QStringLiteral("Java found openjdk version \"1.8.0_392\""));
    // Compared without simplified(), so these rows also fix the columns: the name is padded to 16
    // characters, the status to 9, and a missing tool's row has no trailing blanks.
    EXPECT_TRUE(rows.contains(QStringLiteral("Xcode           missing")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Ruby            found    2.7.8 (too old: set-up needs 3.0.2 or newer)")));
    EXPECT_TRUE(rows.contains(QStringLiteral("CocoaPods       missing")));
    // XcodeGen makes the iOS project on macOS only, so only there is it needed.
#ifdef Q_OS_MACOS
    EXPECT_TRUE(PrerequisitesChecker::toolKeys().contains(QStringLiteral("xcodegen")));
#else
    EXPECT_FALSE(PrerequisitesChecker::toolKeys().contains(QStringLiteral("xcodegen")));
#endif
}

TEST(PrerequisitesCheckerTest, AProbeThatHangsIsEndedWithItsGroupAtTheTimeLimitAndCountsAsMissing) {
    StubTools tools;
    addVersionTools(tools);
    const QString pidFile = addHangingGit(tools);
    // The limit of 300 ms is far below the stub's 30 seconds, and the bound of 10 seconds below
    // leaves room for the remaining probes.
    PrerequisitesChecker checker(false, nullptr, 300ms);
    QElapsedTimer elapsed;
    elapsed.start();
    await(checker.checkPrerequisites());
    EXPECT_LT(elapsed.elapsed(), 10000);
    EXPECT_FALSE(checker.status(QStringLiteral("git")));
    EXPECT_TRUE(checker.status(QStringLiteral("fvm"))); // the later probes still ran
    ASSERT_GT(pidIn(pidFile), 0);
    EXPECT_TRUE(endsWithin5s(pidIn(pidFile))) << "the probe's child outlived it";
}

TEST(PrerequisitesCheckerTest, DestroyingTheCheckerEndsTheProbeThatRuns) {
    StubTools tools;
    addVersionTools(tools);
    const QString pidFile = addHangingGit(tools);
    auto *checker = new PrerequisitesChecker(false);
    auto task = checker->checkPrerequisites();
    // Without this wait the checker could be deleted before git has started, and the test would
    // prove nothing.
    QDeadlineTimer started(10000);
    while (pidIn(pidFile) == 0 && !started.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_GT(pidIn(pidFile), 0);
    delete checker;
    EXPECT_TRUE(endsWithin5s(pidIn(pidFile))) << "the probe outlived its checker";
    // Awaited after the process check, so that the probe's end is not owed to this await.
    await(std::move(task));
}
