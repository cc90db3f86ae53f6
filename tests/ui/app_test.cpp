/*
 * Exercises the application from its theme choice and stores to its window, routes and command
 * line. Tests inside the process start a runtime on a temporary documents folder and build a
 * MainWindow on its context; tests of exit codes and messages run the built program as a child
 * with a controlled environment. The lock on the folder's boxes links the two kinds, since a
 * second runtime and a second program on the same folder both have to be refused.
 */
#include "main_window.h"
#include "app_runtime.h"
#include "providers/projects_provider.h"
#include "providers/theme_provider.h"
#include "kit/router.h"
#include "base/errors.h"
#include "support/temp_dir.h"
#include "support/test_runtime.h"
#include "startup_failure.h"
#include "store/box_locked_error.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <memory>
#include <gtest/gtest.h>

namespace {

// The order of the fields matters: the runtime opens its stores inside documents, and the window
// uses the runtime's context. Destruction runs the other way, so the window goes first and the
// folder last. Each test gets its own fixture and so starts with an empty store.
struct AppFixture : ::testing::Test {
    TempDir documents;
    std::unique_ptr<AppRuntime> runtime = startTestRuntime(documents.path());
    MainWindow window{runtime->context()};

    // Reads the labels of the current page only, at any depth, so text on a page the router has
    // left cannot satisfy a test.
    QStringList visibleTexts() const {
        QStringList texts;
        for (auto *label : window.router()->currentPage()->findChildren<QLabel *>()) texts << label->text();
        return texts;
    }
};

} // namespace

// Every toggle switches the look on screen, whatever the system's look is,
// and the choice is kept for the next start.
TEST(ThemeModeNotifier, EveryToggleChangesTheLookOnScreenAndIsKept) {
    MemoryPreferencesStore preferences;
    {
        // The scope ends this notifier, so the one built after it can learn the mode only from the
        // preferences.
        ThemeModeNotifier notifier(&preferences);
        EXPECT_EQ(notifier.mode(), ThemeMode::System);
        notifier.toggleTheme(false); // the system is light: the first press gives dark
        EXPECT_EQ(notifier.mode(), ThemeMode::Dark);
        // The argument says whether the look on screen is dark now, and the opposite becomes the
        // mode: true gives Light.
        notifier.toggleTheme(true);
        EXPECT_EQ(notifier.mode(), ThemeMode::Light);
    }
    EXPECT_EQ(ThemeModeNotifier(&preferences).mode(), ThemeMode::Light);
    // A null store is accepted: the mode still changes but is not kept.
    ThemeModeNotifier fromDarkSystem(nullptr);
    fromDarkSystem.toggleTheme(true);
    EXPECT_EQ(fromDarkSystem.mode(), ThemeMode::Light);
    // Going back to System removes the stored entry instead of writing a third value.
    ThemeModeNotifier(&preferences).setMode(ThemeMode::System);
    EXPECT_TRUE(preferences.entries.isEmpty());
    preferences.entries.insert("theme_mode", "something else");
    // A stored value that names no mode falls back to System.
    EXPECT_EQ(ThemeModeNotifier(&preferences).mode(), ThemeMode::System);
}

// A choice stored by an earlier run is the look the window opens with.
TEST(ThemeAtStart, TheStoredChoiceIsTheFirstLook) {
    TempDir documents;
    auto preferences = std::make_unique<MemoryPreferencesStore>();
    preferences->entries.insert("theme_mode", "dark");
    Settings settings = Settings::fromEnvironment();
    settings.documentsDir = documents.path();
    // The entry had to be inserted before this line, as the local pointer is null once it has been
    // moved from.
    AppRuntime runtime(settings, AppRuntime::Stores{std::make_unique<MemoryCredentialStore>(), std::move(preferences)});
    blockOn(runtime.initialize());
    MainWindow window(runtime.context());
    // Read straight after construction, with no event loop run in between, so the window cannot
    // open light and turn dark later.
    EXPECT_EQ(&AppTheme::current(), &AppTheme::darkTheme());
    runtime.context().themeMode->setMode(ThemeMode::Light);
    // The catalogue's first read ends before the store goes.
    while (runtime.context().projects->status() == Projects::Status::Loading)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST_F(AppFixture, FirstStartCreatesTheBoxAndLockFilesAndOpensAtTheDashboard) {
    // Each of the two boxes has a data file and a lock file, present from the first start although
    // nothing has been stored yet.
    const QStringList files = QDir(documents.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, QStringList({"models.lock", "models.pdrl", "projects.lock", "projects.pdrl"}));
    EXPECT_EQ(window.windowTitle(), "Pendrel");
    EXPECT_EQ(window.router()->location(), "/");
}

TEST_F(AppFixture, ASecondRuntimeOnTheSameFolderFailsAndChangesNoFile) {
    QMap<QString, QByteArray> before;
    for (const QFileInfo &f : QDir(documents.path()).entryInfoList(QDir::Files))
        before[f.fileName()] = documents.read(f.fileName());
    // The fixture's runtime still holds the locks here. FAIL() covers the case where the second
    // start raises no error at all.
    try {
        startTestRuntime(documents.path());
        FAIL() << "the second runtime opened a locked store";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().contains("locked by another process")) << error.message().toStdString();
    }
    QMap<QString, QByteArray> after;
    for (const QFileInfo &f : QDir(documents.path()).entryInfoList(QDir::Files))
        after[f.fileName()] = documents.read(f.fileName());
    // Comparing maps from name to contents catches added, removed and altered files at once.
    EXPECT_EQ(before, after);
}

TEST_F(AppFixture, ThemeFollowsTheModeAndItsColourTable) {
    runtime->context().themeMode->setMode(ThemeMode::Light);
    // Compares addresses: current() refers to one of the two theme objects themselves, not to a
    // copy.
    EXPECT_EQ(&AppTheme::current(), &AppTheme::lightTheme());
    // The number is 0xAARRGGBB, so the leading FF means fully opaque.
    EXPECT_EQ(AppTheme::current().colors.card, QColor::fromRgba(0xFFF2EBEB));
    runtime->context().themeMode->setMode(ThemeMode::Dark);
    EXPECT_EQ(&AppTheme::current(), &AppTheme::darkTheme());
    EXPECT_EQ(AppTheme::current().colors.card, QColor::fromRgba(0xFF2D2E34));
    // The mode also reaches the application's palette, which widgets without colours of their own
    // paint with.
    EXPECT_EQ(qApp->palette().color(QPalette::Window), QColor::fromRgba(0xFF121212));
}

TEST_F(AppFixture, RoutesHandTheirParametersToTheScreens) {
    struct Case {
        const char *location;
        const char *expected;
    };
    // "/project/3" matches a route but finds no such project in the empty store, while
    // "/project/abc" matches none because the id is not a number; the two give different messages.
    // The app id "1:42:android:ff" has to pass as a single part of the path, colons included.
    const Case cases[] = {
        {"/project/3", "Project not found"},
        {"/firebase/3/prod", "Firebase Configuration - PROD"},
        {"/firebase-app/my-proj/1:42:android:ff/dev", "Firebase App Details"},
        {"/project/abc", "No page at /project/abc"},
        // Only the exact names of the environments name a page.
        {"/firebase/3/staging", "No page at /firebase/3/staging"},
        {"/firebase/3/Prod", "No page at /firebase/3/Prod"},
        {"/firebase/3/dev%20", "No page at /firebase/3/dev%20"},
        {"/firebase-app/my-proj/1:42:android:ff/DEV", "No page at /firebase-app/my-proj/1:42:android:ff/DEV"},
        {"/nowhere", "No page at /nowhere"},
    };
    for (const Case &c : cases) {
        window.router()->go(c.location);
        // The texts are read without running the event loop, so the new page has to be in place
        // when go() returns.
        EXPECT_TRUE(visibleTexts().contains(c.expected))
            << c.location << ": " << visibleTexts().join(" | ").toStdString();
    }
}

TEST(Startup, ASecondPendrelOnTheSameFolderExplainsAndExitsNonZero) {
    TempDir documents;
    // Kept until the end of the test, because the child is refused only while this runtime holds
    // the lock.
    auto runtime = startTestRuntime(documents.path());
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PENDREL_DOCUMENTS_DIR", documents.path());
    // Lets the child start on a machine without a display, so that the lock is what stops it.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.start(PENDREL_BIN, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_NE(second.exitCode(), 0);
    const QString err = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(err.contains("Another Pendrel is already using the project store in " + documents.path()))
        << err.toStdString();
    EXPECT_TRUE(err.contains("If another Pendrel window is open")) << err.toStdString();
    EXPECT_TRUE(err.contains("\nDetail: Exception: Box projects is locked by another process")) << err.toStdString();
}

// Only the store's lock error is blamed on another window, whatever another
// failure's text says; internal words stay on the detail line.
TEST(Startup, EachKindOfFailureSaysWhatTheUserCanDo) {
    struct Case {
        // Held through a pointer so that BoxLockedError keeps its own type; stored by value it
        // would be sliced to a plain Exception and lose what marks it as the lock error.
        std::shared_ptr<Exception> cause;
        const char *summary;
        const char *advice;
        bool locked;
    };
    // Only the first row has a type of its own. The others are plain Exceptions, told apart by
    // their text, and the last one quotes the lock message yet must get the general answer.
    const Case cases[] = {
        {std::make_shared<BoxLockedError>(
             "Box projects is locked by another process (Resource temporarily unavailable)."),
         "Another Pendrel is already using", "If another Pendrel window is open", true},
        {std::make_shared<Exception>("Could not open box file /docs/projects.pdrl: Permission denied"),
         "cannot read or write", "read and write it", false},
        {std::make_shared<Exception>("Cannot read, unknown typeId: 12. Did you forget to register an adapter?"),
         "A record in the project store in /docs cannot be read", "written by a newer Pendrel", false},
        {std::make_shared<Exception>("something else"), "Pendrel cannot open its project store in /docs",
         "Nothing in the folder", false},
        {std::make_shared<Exception>("Folder \"locked by another process\" is empty"),
         "Pendrel cannot open its project store in /docs", "Nothing in the folder", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cause->toString().toStdString());
        const StartupFailure failure =
            StartupFailure::explain(QStringLiteral("/docs"), QStringLiteral("projects"), *c.cause);
        EXPECT_TRUE(failure.summary.contains(QString::fromUtf8(c.summary))) << failure.summary.toStdString();
        EXPECT_TRUE(failure.advice.contains(QString::fromUtf8(c.advice))) << failure.advice.toStdString();
        // Works both ways: the lock error has to mention another window and the other causes must
        // not.
        EXPECT_EQ(failure.advice.contains("another Pendrel window"), c.locked);
        EXPECT_FALSE(failure.summary.contains("typeId") || failure.advice.contains("adapter"));
        EXPECT_EQ(failure.detail, c.cause->toString());
    }
}

// The advice names the box whose opening failed.
TEST(Startup, AnUnreadableBoxIsNamedInTheAdvice) {
    const RangeError cause(QStringLiteral("Value nested too deeply (more than 512 levels)."));
    // Two names go through with the same error, so advice with one fixed box name would fail.
    for (const char *box : {"projects", "deployment_configs"}) {
        const StartupFailure failure = StartupFailure::explain(QStringLiteral("/docs"), QString::fromUtf8(box), cause);
        EXPECT_TRUE(failure.summary.contains("cannot be read")) << failure.summary.toStdString();
        EXPECT_TRUE(failure.advice.contains(QStringLiteral("\"pendrel store check %1\"").arg(box)))
            << failure.advice.toStdString();
    }
}

// Help, version and wrong options are answered without a display: with no
// platform plugin that could start, the window would abort.
TEST(CommandLine, HelpVersionAndWrongOptionsNeverOpenTheWindow) {
    struct Case {
        QStringList args;
        int exitCode;
        const char *out;
        const char *err;
    };
    // Exit code 0 goes with text on standard output and 2 with text on standard error. Once a
    // subcommand is named, it answers for its own options: "doctor --bogus" is reported by
    // "pendrel doctor".
    const Case cases[] = {
        {{"--help"}, 0, "usage: pendrel", ""},
        {{"-h"}, 0, "usage: pendrel", ""},
        {{"--version"}, 0, "pendrel ", ""},
        {{"--bogus"}, 2, "", "unknown option --bogus"},
        {{"frobnicate"}, 2, "", "unknown command frobnicate"},
        {{"doctor", "--help"}, 0, "usage: pendrel doctor", ""},
        {{"doctor", "--bogus"}, 2, "", "pendrel doctor: unknown option --bogus"},
        {{"project", "--help"}, 0, "usage: pendrel project", ""},
        {{"project", "list", "--all"}, 2, "", "pendrel project: unknown option --all"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        TempDir documents;
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PENDREL_DOCUMENTS_DIR", documents.path());
        env.insert("QT_QPA_PLATFORM", "no-such-platform");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        run.setProcessEnvironment(env);
        run.start(PENDREL_BIN, c.args);
        ASSERT_TRUE(run.waitForFinished(30000));
        // Checked apart from the exit code, which means nothing after a crash.
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), c.exitCode);
        const QString out = QString::fromUtf8(run.readAllStandardOutput());
        const QString err = QString::fromUtf8(run.readAllStandardError());
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.out))) << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.err))) << err.toStdString();
        // A run writes to one stream only, so usage text can be piped and an error never mixes
        // with output.
        if (c.exitCode == 0) {
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        } else {
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        }
    }
}

// Without any display the window cannot open: said in words, exit 1, no abort.
TEST(CommandLine, NoDisplayIsToldInWords) {
    TempDir documents;
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PENDREL_DOCUMENTS_DIR", documents.path());
    // QT_QPA_PLATFORM goes too, since a value such as "offscreen" inherited from the test run
    // would let the window open without a display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    run.setProcessEnvironment(env);
    run.start(PENDREL_BIN, {});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(run.readAllStandardError()).contains("no display"));
}

TEST_F(AppFixture, TheSystemTextSizeDoesNotScaleTheText) {
    QFont large = QApplication::font();
    large.setPointSize(24); // what a raised system text size hands the application
    QApplication::setFont(large);
    // Setting the mode applies the theme, which has to put its own font in place of the large one.
    runtime->context().themeMode->setMode(ThemeMode::Light);
    // pixelSize() is -1 for a font sized in points, so 14 also shows that the theme sets its size
    // in pixels.
    EXPECT_EQ(QApplication::font().pixelSize(), 14);
}
