/*
 * Opens dialogs over a shown window and clicks their buttons by label, checking when each dialog
 * closes and when its callback runs. The order matters: a closing action runs its callback only
 * after the dialog is no longer visible. Some tests own the dialog on the stack, while those going
 * through the message helpers get one that deletes itself, and so watch it through a QPointer.
 */
#include "kit/styled_dialog.h"
#include "kit/styled_message_dialogs.h"
#include "kit/kit_test_support.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Searches all descendants and returns the first button whose text equals the label exactly, or
// nullptr when there is none. Callers pass the result straight to a click, so the label must match
// what the dialog was given.
QPushButton *actionButton(QDialog *dialog, const QString &label) {
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->text() == label) return b;
    return nullptr;
}

// Dialogs that delete themselves do so on the next turn of the event loop.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
};

} // namespace

TEST_F(DialogTest, ActionRunsAfterTheDialogHasClosed) {
    StyledDialog dialog(&window);
    dialog.setTitle(QStringLiteral("Delete Project"));
    // True until the callback overwrites it, so the later check also needs the callback to have
    // run.
    bool visibleDuringAction = true;
    int cancelled = 0, deleted = 0;
    dialog.addAction(QStringLiteral("Cancel"), Kit::ButtonKind::Text, [&] { ++cancelled; });
    dialog.addAction(QStringLiteral("Delete"), Kit::ButtonKind::DangerText, [&] {
        visibleDuringAction = dialog.isVisible();
        ++deleted;
    });
    dialog.open();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isModal());

    QTest::mouseClick(actionButton(&dialog, QStringLiteral("Delete")), Qt::LeftButton);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(visibleDuringAction);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogTest, ActionThatDoesNotCloseKeepsTheDialogOpen) {
    StyledDialog dialog(&window);
    int runs = 0;
    // The final false is what keeps the dialog open after the callback; the actions in the other
    // tests leave it out and close theirs.
    dialog.addAction(
        QStringLiteral("Send"), Kit::ButtonKind::Primary, [&] { ++runs; }, false);
    dialog.open();
    QTest::mouseClick(actionButton(&dialog, QStringLiteral("Send")), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogTest, OnlyADismissibleDialogClosesWithEscape) {
    for (bool dismissible : {false, true}) {
        StyledDialog dialog(&window);
        dialog.setDismissible(dismissible);
        dialog.addAction(QStringLiteral("OK"), Kit::ButtonKind::Text);
        dialog.open();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // In the first round Escape leaves the dialog up; in the second it closes it, and the
        // open() that follows brings it back for the button click.
        EXPECT_EQ(dialog.isVisible(), !dismissible) << "escape, dismissible " << dismissible;
        // The action always closes it.
        dialog.open();
        QTest::mouseClick(actionButton(&dialog, QStringLiteral("OK")), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(DialogTest, TheApplicationQuitsWhileANonDismissibleDialogIsOpen) {
    StyledDialog dialog(&window);
    dialog.setDismissible(false);
    dialog.addAction(QStringLiteral("Sign In"), Kit::ButtonKind::Text);
    dialog.open();
    // A zero timer fires once exec() is running; quit() called before that would have no effect.
    // The loop then returns 0 for an accepted quit and 3 for the fallback, which is how the check
    // below tells them apart.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    // Should the quit be refused, this ends the loop with another code.
    QTimer::singleShot(3000, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogTest, MessageDialogsShowReturnsAtOnceAndRunsTheActionAfterClosing) {
    StyledMessageDialogs dialogs(&window);
    bool visibleDuringAction = true;
    // Still null while show() runs. The callback captures it by reference, so it sees the dialog
    // assigned after show() returns and before the click.
    QPointer<StyledDialog> opened;
    dialogs.show({.title = QStringLiteral("Session Expired"),
                  .content = QStringLiteral("Your session has expired. Please sign in again."),
                  .actionLabel = QStringLiteral("Sign In"),
                  .dismissibleByOutsideClick = false,
                  .onAction = [&] { visibleDuringAction = opened && opened->isVisible(); }});
    // The dialog is reachable only as a child of the window, since show() is not used for a return
    // value here.
    const auto found = window.findChildren<StyledDialog *>();
    ASSERT_EQ(found.size(), 1);
    opened = found.first();
    EXPECT_TRUE(opened->isVisible()) << "show() returns with the dialog up";
    EXPECT_EQ(opened->title(), QStringLiteral("Session Expired"));
    EXPECT_EQ(opened->message(), QStringLiteral("Your session has expired. Please sign in again."));
    EXPECT_FALSE(opened->isDismissible());

    QTest::mouseClick(actionButton(opened, QStringLiteral("Sign In")), Qt::LeftButton);
    EXPECT_FALSE(visibleDuringAction);
    // No event loop runs between the click and the check, so the pending deletion has to be
    // delivered by hand.
    flushDeletes();
    EXPECT_TRUE(opened.isNull()) << "the dialog deletes itself once closed";
}

TEST_F(DialogTest, ErrorDialogHasTheErrorTitleAndOneOkButton) {
    int oks = 0;
    QPointer<StyledDialog> dialog = StyledDialog::showError(&window, QStringLiteral("Exception: boom"), [&] { ++oks; });
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->title(), QStringLiteral("Error"));
    EXPECT_EQ(dialog->message(), QStringLiteral("Exception: boom"));
    const auto buttons = dialog->findChildren<QPushButton *>();
    // Asserted rather than expected, because first() on an empty list is not allowed.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->text(), QStringLiteral("OK"));
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    EXPECT_EQ(oks, 1);
    flushDeletes();
    EXPECT_TRUE(dialog.isNull());
}
