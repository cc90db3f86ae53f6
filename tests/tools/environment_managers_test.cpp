/*
 * Runs the Flutter, gem and Homebrew managers against short shell stubs and checks what a call
 * yields, which command lines the stubs logged and what was printed on standard output. Each test
 * creates its own StubTools before it touches a manager, and asynchronous results are unwrapped
 * with `await`. The answer of `which flutter` outlives a single call, so a changed `which` stub
 * shows only after `forgetSdkSearch` or a new PATH. The repair tests share one pattern: one step
 * is made to fail, and the later steps must still run.
 */
#include "environment_managers/flutter_manager.h"
#include "environment_managers/gem_manager.h"
#include "environment_managers/homebrew_manager.h"
#include "environment_managers/process_exception.h"
#include "support/await.h"
#include "support/stub_tools.h"

#include <QDir>
#include "tools/qt_printers.h"

#include <gtest/gtest.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {
// Empty parts are dropped, so the newline that ends the output adds no entry: "a\n\nb\n" gives two
// lines. Blank lines therefore cannot be checked through this helper.
QStringList consoleLines(const std::string &captured) {
    return QString::fromStdString(captured).split(u'\n', Qt::SkipEmptyParts);
}
} // namespace

TEST(FlutterManagerTest, SdkSearchOrder) {
    StubTools tools;
    const QString sdk = tools.root() + QStringLiteral("/sdk");
    // The directory must exist before FLUTTER_ROOT names it further down, because a FLUTTER_ROOT
    // without a directory is passed over.
    QDir().mkpath(sdk);

    // Nothing to find: `which` (the real one, stub bin is empty) fails.
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), std::nullopt);

    // `which flutter` printing the executable's path gives the SDK root two levels up.
    tools.addTool(QStringLiteral("which"), QStringLiteral("echo /opt/sdk/flutter/bin/flutter"));
    // The failed search above is remembered too. Without this call the new stub would not be asked
    // and the result would stay empty.
    FlutterManager::forgetSdkSearch();
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), QStringLiteral("/opt/sdk/flutter"));

    // ~/fvm/default wins over `which`; a FLUTTER_ROOT that does not exist is ignored.
    QDir().mkpath(tools.home() + QStringLiteral("/fvm/default"));
    // No reset is needed here: only the `which` answer is held, while FLUTTER_ROOT and
    // ~/fvm/default are looked at on each call.
    tools.setEnv("FLUTTER_ROOT", tools.root() + QStringLiteral("/nowhere"));
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), tools.home() + QStringLiteral("/fvm/default"));

    // ~/fvm/default still exists at this point, so getting `sdk` back proves that a usable
    // FLUTTER_ROOT ranks first.
    tools.setEnv("FLUTTER_ROOT", sdk);
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), sdk);

    const TextMap env = await(FlutterManager::flutterEnvironment());
    EXPECT_EQ(env.value(QStringLiteral("FLUTTER_ROOT")), sdk);
    // Only the front of PATH is compared: the SDK's own bin has to come before the pub cache.
    EXPECT_TRUE(env.value(QStringLiteral("PATH"))
                    ->startsWith(sdk + QStringLiteral("/bin:") + tools.home() + QStringLiteral("/.pub-cache/bin:")));
    EXPECT_EQ(env.value(QStringLiteral("LC_ALL")), QStringLiteral("en_US.UTF-8"));
}

// `which` runs once per PATH; its answer, an SDK or none, holds until PATH
// changes or the user asks for a fresh search.
TEST(FlutterManagerTest, WhichAnswerHoldsUntilPathChangesOrARefresh) {
    StubTools tools;
    // Takes the SDK root and prints the executable below it, so "/opt/a" becomes
    // /opt/a/bin/flutter and the manager has to strip two levels. Calling it again replaces the
    // stub but does not clear the remembered answer.
    const auto whichPrinting = [&tools](const char *root) {
        tools.addTool(QStringLiteral("which"), QStringLiteral("echo %1/bin/flutter").arg(QString::fromLatin1(root)));
    };
    // Counts log entries containing this text, which shows whether `which` really ran or the
    // answer came from memory.
    const auto whichCalls = [&tools] { return tools.calls().filter(QStringLiteral("which flutter")).size(); };

    whichPrinting("/opt/a");
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), QStringLiteral("/opt/a"));
    whichPrinting("/opt/b");
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), QStringLiteral("/opt/a"));
    EXPECT_EQ(whichCalls(), 1);

    // Adding the root at the end makes PATH a different string while the stub directory stays in
    // front, so the search is repeated and still finds the stub.
    tools.setEnv("PATH", tools.bin() + QStringLiteral(":/usr/bin:/bin:") + tools.root());
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), QStringLiteral("/opt/b"));
    EXPECT_EQ(whichCalls(), 2);

    // No SDK is remembered as well.
    tools.addTool(QStringLiteral("which"), QStringLiteral("exit 1"));
    FlutterManager::forgetSdkSearch();
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), std::nullopt);
    // `which` would succeed now, but PATH is unchanged, so the remembered "none" is returned and
    // the count stays at 3.
    whichPrinting("/opt/c");
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), std::nullopt);
    EXPECT_EQ(whichCalls(), 3);

    FlutterManager::forgetSdkSearch();
    EXPECT_EQ(await(FlutterManager::getFlutterPath()), QStringLiteral("/opt/c"));
    EXPECT_EQ(whichCalls(), 4);
}

TEST(FlutterManagerTest, MissingFlutterIsNotInstalledAndRaisesTheGuide) {
    StubTools tools;
    EXPECT_FALSE(await(FlutterManager::isInstalled()));
    try {
        await(FlutterManager::runFlutterCommand({QStringLiteral("--version")}));
        // FAIL leaves the test at once, so the check after the catch block is not reached when
        // nothing is thrown.
        FAIL() << "no error";
    } catch (const Exception &error) {
        // Only the beginning and the end of the guide are fixed here; the steps in between can be
        // reworded without touching this test.
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("Flutter command not found. Please ensure Flutter is installed and in your PATH.\n"
                           "To install Flutter:\n\n1. Download Flutter SDK:\n   git clone ")));
        EXPECT_TRUE(error.message().endsWith(QStringLiteral("\n\n")));
    }
    // Passing false hands the failure back as a result instead of raising it. 127 is the shell's
    // exit code for a command that was not found.
    EXPECT_EQ(await(FlutterManager::runFlutterCommand({QStringLiteral("--version")}, false)).exitCode, 127);
}

TEST(FlutterManagerTest, FailingCommandRaisesProcessErrorWithStandardError) {
    StubTools tools;
    tools.addTool(QStringLiteral("flutter"), QStringLiteral("echo 'bad flag' >&2; exit 64"));
    try {
        await(FlutterManager::runFlutterCommand({QStringLiteral("bogus")}));
        FAIL() << "no error";
    } catch (const ProcessException &error) {
        // The message carries standard error as it came, including the newline written by `echo`.
        EXPECT_EQ(error.message(), QStringLiteral("Flutter command failed: bad flag\n"));
        EXPECT_EQ(error.executable(), QStringLiteral("flutter"));
        EXPECT_EQ(error.arguments(), QStringList{QStringLiteral("bogus")});
    }
    const ProcessResult result = await(FlutterManager::runFlutterCommand({QStringLiteral("bogus")}, false));
    EXPECT_EQ(result.exitCode, 64);
    // A flutter that can be found but exits with an error counts as not installed.
    EXPECT_FALSE(await(FlutterManager::isInstalled()));
}

TEST(FlutterManagerTest, RepairRunsEveryStepAndReportsFailuresOnTheConsole) {
    StubTools tools;
    // Only the first argument is tested, so `flutter clean` fails while `flutter pub cache clean`,
    // whose first argument is `pub`, succeeds.
    tools.addTool(QStringLiteral("flutter"),
                  QStringLiteral("[ \"$1\" = clean ] && { echo locked >&2; exit 1; }; exit 0"));
    CaptureStdout();
    // The result is true although one step failed; the failure is visible only on the console.
    EXPECT_TRUE(await(FlutterManager::repairFlutter()));
    const QStringList console = consoleLines(GetCapturedStdout());
    EXPECT_EQ(tools.calls(),
              (QStringList{QStringLiteral("flutter pub cache clean"), QStringLiteral("flutter clean"),
                           QStringLiteral("flutter pub get"), QStringLiteral("flutter doctor --android-licenses")}));
    // An assertion that stops the test, because `first()` must not be called on an empty list.
    ASSERT_FALSE(console.isEmpty());
    EXPECT_TRUE(console.first().startsWith(
        QStringLiteral("Warning: Step clean failed: ProcessException: Flutter command failed: locked")));
}

TEST(GemManagerTest, FailedStepIsRetriedWithSudoAndWarnsOnlyWhenThatFailsToo) {
    StubTools tools;
    // The gem environment puts the system directories ahead of the stub directory, so a sudo
    // installed there would be run for real.
    if (QFile::exists(QStringLiteral("/usr/bin/sudo")) || QFile::exists(QStringLiteral("/usr/local/bin/sudo")) ||
        QFile::exists(QStringLiteral("/bin/sudo")))
        GTEST_SKIP() << "a real sudo would shadow the stub";
    if (QFile::exists(QStringLiteral("/usr/bin/gem")) || QFile::exists(QStringLiteral("/usr/local/bin/gem")))
        GTEST_SKIP() << "a real gem (Debian's ruby, installed for the template's Ruby checks) would shadow the stub";
    // gem fails `cleanup` and `pristine --all`; sudo fixes cleanup but not pristine.
    tools.addTool(QStringLiteral("gem"),
                  QStringLiteral("case \"$*\" in cleanup|'pristine --all') [ -n \"$AS_ROOT\" ] || exit 1;; esac\n"
                                 "[ \"$*\" = 'pristine --all' ] && { echo denied >&2; exit 1; }; exit 0"),
                  QStringLiteral(".rbenv/shims"));
    // Marks the call with AS_ROOT and then becomes the given command, so the gem stub runs, and is
    // logged, a second time. "denied" is printed only when AS_ROOT is set, so seeing it in the
    // warning proves the text comes from the retry.
    tools.addTool(QStringLiteral("sudo"), QStringLiteral("AS_ROOT=1 exec \"$@\""));
    CaptureStdout();
    EXPECT_TRUE(await(GemManager::repairGemEnvironment()));
    const QStringList console = consoleLines(GetCapturedStdout());
    // A step that fails at first leaves three entries: the plain call, the sudo call and the gem
    // started by sudo. The three digest-crc steps succeed at once and leave one each.
    EXPECT_EQ(
        tools.calls(),
        (QStringList{QStringLiteral("gem cleanup"), QStringLiteral("sudo gem cleanup"), QStringLiteral("gem cleanup"),
                     QStringLiteral("gem pristine --all"), QStringLiteral("sudo gem pristine --all"),
                     QStringLiteral("gem pristine --all"), QStringLiteral("gem pristine digest-crc --version 0.6.4"),
                     QStringLiteral("gem uninstall digest-crc --version 0.6.4 --force"),
                     QStringLiteral("gem install digest-crc --version 0.6.4")}));
    // `cleanup` succeeded on its retry, so it must add nothing here. The size is asserted before
    // the list is indexed.
    ASSERT_EQ(console.size(), 2); // the warning and its command line
    EXPECT_EQ(console[0],
              QStringLiteral("Warning: Step pristine --all failed: ProcessException: Gem command failed: denied"));
}

TEST(GemManagerTest, EnvironmentPutsSystemAndRubyDirectoriesFirst) {
    StubTools tools;
    // %1 is the home directory, used twice, and %2 the stub directory. The inherited PATH follows
    // whole, so /usr/bin and /bin appear twice.
    EXPECT_EQ(GemManager::gemEnvironment().value(QStringLiteral("PATH")),
              QStringLiteral("/usr/local/bin:/usr/bin:/bin:%1/.rbenv/shims:%1/.rvm/bin:%2:/usr/bin:/bin")
                  .arg(tools.home(), tools.bin()));
}

TEST(HomebrewManagerTest, IsInstalledFollowsWhich) {
    StubTools tools;
    EXPECT_FALSE(await(HomebrewManager::isInstalled()));
    tools.addTool(QStringLiteral("brew"), QString());
    // Adding the stub is enough to change the answer; the earlier "no" is not held, and no reset
    // call is needed.
    EXPECT_TRUE(await(HomebrewManager::isInstalled()));
}

TEST(HomebrewManagerTest, RepairGoesOnAfterAFailedStep) {
    StubTools tools;
    tools.addTool(QStringLiteral("brew"),
                  QStringLiteral("[ \"$1\" = prune ] && { echo 'Unknown command: prune' >&2; exit 1; }; exit 0"));
    CaptureStdout();
    EXPECT_TRUE(await(HomebrewManager::repair()));
    // Comparing the whole list also proves that the three successful steps print no warning.
    EXPECT_EQ(consoleLines(GetCapturedStdout()),
              (QStringList{QStringLiteral("Warning: brew prune failed: Unknown command: prune")}));
    EXPECT_EQ(tools.calls(), (QStringList{QStringLiteral("brew doctor"), QStringLiteral("brew cleanup"),
                                          QStringLiteral("brew prune"), QStringLiteral("brew autoremove")}));
}

TEST(HomebrewManagerTest, RepairWithoutBrewReportsAndYieldsFalse) {
    StubTools tools;
    CaptureStdout();
    // Unlike a single failing step, a missing brew makes the whole repair yield false.
    EXPECT_FALSE(await(HomebrewManager::repair()));
    EXPECT_TRUE(QString::fromStdString(GetCapturedStdout()).startsWith(QStringLiteral("Error repairing Homebrew: ")));
}
