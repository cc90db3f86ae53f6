/*
 * Runs the picker's coroutines against Qt's own file dialog and answers it with keys and clicks.
 * Each test starts a pick, lets collect() store the result in an Answer, finds the dialog as a
 * child of the window, drives it, and then waits for the Answer to be filled. Native dialogs are
 * switched off throughout, since a platform dialog has no child widgets to find. The last test
 * links several picks through a shared preferences store.
 */
#include "kit/dialog_file_picker.h"
#include "kit/kit_test_support.h"
#include "support/memory_preferences_store.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// The real dialog picker, with Qt's own file dialog driven like a user would.

namespace {

// A cancelled pick and one still pending both leave path empty, so done is what tells them apart.
// Wait for done before reading path.
struct Answer {
    bool done = false;
    std::optional<QString> path;
};

// Suspends until the pick finishes, then writes through the pointer, so the Answer must outlive
// the coroutine. done is set last, once path is in place.
QCoro::Task<void> collect(QCoro::Task<std::optional<QString>> pick, Answer *answer) {
    answer->path = co_await std::move(pick);
    answer->done = true;
}

// Returns the last lookup even when the wait runs out, so callers check for null.
QFileDialog *openDialog(QWidget &window) {
    QFileDialog *found = nullptr;
    waitUntil([&] {
        found = window.findChild<QFileDialog *>();
        return found && found->isVisible();
    });
    return found;
}

// "fileNameEdit" here and "buttonBox" below are the object names Qt gives these parts of its
// widget dialog. A failed ASSERT leaves only this helper; the calling test carries on.
void typePathAndEnter(QFileDialog *dialog, const QString &path) {
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

void pressOpen(QFileDialog *dialog, const QString &path) {
    dialog->selectFile(path);
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    QPushButton *open = buttons->button(QDialogButtonBox::Open);
    if (!open) open = buttons->button(QDialogButtonBox::Save);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton);
}

// Takes a path it does not use so that it has the same signature as the other ways to drive the
// dialog.
void cancel(QFileDialog *dialog, const QString &) { QTest::keyClick(dialog, Qt::Key_Escape); }

} // namespace

TEST(DialogFilePicker, ReturnsWhatTheUserChoseInTheRealDialog) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString image = folder.filePath(QStringLiteral("icon.png"));
    // Creates an empty file, so that the path handed to the dialog exists.
    QFile(image).open(QIODevice::WriteOnly);
    const QString project = folder.filePath(QStringLiteral("app"));
    ASSERT_TRUE(QDir().mkpath(project));

    using Drive = std::function<void(QFileDialog *, const QString &)>;
    struct Case {
        const char *name;
        bool directory;
        Drive drive;
        QString chosen;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"file: typed path and Enter", false, typePathAndEnter, image, image},
        {"file: selected and Open", false, pressOpen, image, image},
        {"file: cancelled", false, cancel, image, std::nullopt},
        {"folder: typed path and Enter", true, typePathAndEnter, project, project},
        {"folder: selected and Open", true, pressOpen, project, project},
        {"folder: cancelled", true, cancel, project, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(900, 600);
        window.show();
        DialogFilePicker picker;
        picker.setWindow(&window);
        picker.setNativeDialogs(false);
        Answer answer;
        QCoro::Task<void> waiting =
            collect(c.directory ? picker.pickDirectory(QStringLiteral("Choose project directory"))
                                : picker.pickFile(QStringLiteral("Choose production icon"), FilePicker::Kind::Image),
                    &answer);
        QFileDialog *dialog = openDialog(window);
        ASSERT_NE(dialog, nullptr);
        c.drive(dialog, c.chosen);
        ASSERT_TRUE(waitUntil([&] { return answer.done; }));
        EXPECT_EQ(answer.path, c.expected);
        // The dialog goes once its answer has been read.
        EXPECT_TRUE(waitUntil([&] { return window.findChild<QFileDialog *>() == nullptr; }));
    }
}

TEST(DialogFilePicker, AWindowClosedWhileTheDialogIsOpenCountsAsCancel) {
    auto window = std::make_unique<QWidget>();
    window->show();
    DialogFilePicker picker;
    picker.setWindow(window.get());
    picker.setNativeDialogs(false);
    Answer answer;
    QCoro::Task<void> waiting = collect(picker.pickDirectory(QStringLiteral("Choose project directory")), &answer);
    ASSERT_NE(openDialog(*window), nullptr);
    // Destroys the window and its child dialog while the coroutine is still waiting on them. The
    // pick must then finish with no value instead of hanging.
    window.reset();
    ASSERT_TRUE(waitUntil([&] { return answer.done; }));
    EXPECT_EQ(answer.path, std::nullopt);
}

// The next dialog opens where the last choice was made, in this run and the
// next (the folder is kept in the preferences); a folder since removed gives home.
TEST(DialogFilePicker, OpensInTheFolderOfTheLastChoice) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString icons = folder.filePath(QStringLiteral("icons"));
    const QString projects = folder.filePath(QStringLiteral("projects"));
    ASSERT_TRUE(QDir().mkpath(icons) && QDir().mkpath(projects + QStringLiteral("/shop")));
    const QString image = icons + QStringLiteral("/icon.png");
    QFile(image).open(QIODevice::WriteOnly);
    QWidget window;
    window.resize(900, 600);
    window.show();
    MemoryPreferencesStore preferences;
    // Each call builds a new picker, as a new run would. Only the preferences store is shared, so
    // a remembered folder must have passed through it.
    const auto pick = [&](bool directory, const QString &chosen) {
        DialogFilePicker picker(&preferences);
        picker.setWindow(&window);
        picker.setNativeDialogs(false);
        Answer answer;
        QCoro::Task<void> waiting =
            collect(directory ? picker.pickDirectory(QStringLiteral("Choose project directory"))
                              : picker.pickFile(QStringLiteral("Choose icon"), FilePicker::Kind::Any),
                    &answer);
        QFileDialog *dialog = openDialog(window);
        // Read before the path is entered, because the answer may move the dialog to another
        // folder. With no dialog the string is empty and the caller's comparison fails.
        const QString openedIn = dialog ? QDir(dialog->directory()).absolutePath() : QString();
        if (dialog) typePathAndEnter(dialog, chosen);
        waitUntil([&] { return answer.done; });
        // The old dialog must be gone, or openDialog() in the next call could find it again.
        waitUntil([&] { return window.findChild<QFileDialog *>() == nullptr; });
        return openedIn;
    };
    // Nothing is stored yet, so the first pick opens at home. Choosing icons/icon.png makes the
    // next one open in icons; choosing projects/shop makes the one after open in projects, the
    // parent of the chosen folder. That third pick stores icons again, which is then deleted, so
    // the last opens at home.
    EXPECT_EQ(pick(false, image), QDir::homePath());
    EXPECT_EQ(pick(true, projects + QStringLiteral("/shop")), icons);
    EXPECT_EQ(pick(false, image), projects);
    ASSERT_TRUE(QDir(icons).removeRecursively());
    EXPECT_EQ(pick(true, projects), QDir::homePath());
}
