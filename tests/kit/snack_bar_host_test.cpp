/*
 * Drives the message bar of a window through showing, timing out, being replaced and having its
 * action clicked. The fixture shows a real window and looks up the host once, and the tests then
 * read the bar's state and geometry through that host. Durations are in milliseconds and run on
 * real timers, so the tests wait on the event loop rather than call the timeout themselves.
 */
#include "kit/snack_bar_host.h"
#include "kit/kit_test_support.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

class SnackBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(600, 400);
        child = new QLabel(QStringLiteral("content"), &window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Looked up from the nested label, not the window, so every test depends on the host being
        // found from a descendant.
        host = SnackBarHost::of(child);
    }

    QWidget window;
    QLabel *child = nullptr;
    SnackBarHost *host = nullptr;
};

} // namespace

TEST_F(SnackBarTest, OneHostPerWindow) {
    EXPECT_EQ(host->parentWidget(), &window);
    EXPECT_EQ(SnackBarHost::of(&window), host);
    EXPECT_EQ(SnackBarHost::of(child), host);
}

TEST_F(SnackBarTest, ShowsAtTheBottomAndHidesAfterItsDuration) {
    host->showMessage(QStringLiteral("Notification sent successfully"), SnackBarHost::Kind::Success, 80);
    EXPECT_TRUE(host->isShowing());
    EXPECT_EQ(host->currentText(), QStringLiteral("Notification sent successfully"));
    EXPECT_EQ(host->currentKind(), SnackBarHost::Kind::Success);
    EXPECT_TRUE(host->isVisible());
    EXPECT_GT(host->geometry().top(), window.height() / 2);
    EXPECT_LE(host->geometry().bottom(), window.height());
    // The two states are awaited separately, so they need not change at the same moment. The text
    // has to be empty once both hold.
    EXPECT_TRUE(waitUntil([&] { return !host->isShowing(); }));
    EXPECT_TRUE(waitUntil([&] { return host->isHidden(); }));
    EXPECT_EQ(host->currentText(), QString());
}

TEST_F(SnackBarTest, ANewMessageReplacesTheOneOnScreenWithItsOwnDuration) {
    host->showMessage(QStringLiteral("first"), SnackBarHost::Kind::Normal, 60);
    host->showMessage(QStringLiteral("second"), SnackBarHost::Kind::Error, 10000);
    // 150 ms is past the first message's 60 and far short of the second's 10000, so a leftover
    // timer of the first would hide the bar here.
    QTest::qWait(150);
    EXPECT_TRUE(host->isShowing());
    EXPECT_EQ(host->currentText(), QStringLiteral("second"));
    EXPECT_EQ(host->currentKind(), SnackBarHost::Kind::Error);
}

TEST_F(SnackBarTest, ActionHidesTheBarThenRunsItsCallback) {
    // Starts true, so a callback that never runs cannot pass for one that saw the bar hidden.
    bool showingDuringAction = true;
    int runs = 0;
    host->showMessage(QStringLiteral("Deployment failed"), SnackBarHost::Kind::Error, QStringLiteral("DISMISS"), [&] {
        showingDuringAction = host->isShowing();
        ++runs;
    });
    // Lets the bar finish entering, with 50 ms to spare, before a click position is worked out
    // from its size.
    QTest::qWait(ThemeMetrics::snackBarEnterMs + 50);
    // The action sits at the right end of the bar.
    const QPoint action(host->width() - 40, host->height() / 2);
    QTest::mouseClick(host, Qt::LeftButton, {}, action);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(showingDuringAction);
    EXPECT_FALSE(host->isShowing());

    // A click elsewhere on a bar does nothing.
    host->showMessage(QStringLiteral("again"), SnackBarHost::Kind::Normal, QStringLiteral("DISMISS"), [&] { ++runs; });
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(40, host->height() / 2));
    EXPECT_TRUE(host->isShowing());
    EXPECT_EQ(runs, 1);
}
