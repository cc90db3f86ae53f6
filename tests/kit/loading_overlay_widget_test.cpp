/*
 * Exercises the overlay's three states, Hidden, Busy and Toast, over a window filled by a button.
 * A busy panel stays until dismissed or replaced, while a toast ends by its own timer. State and
 * visibility are separate: the state turns Hidden first and the widget hides after its fade, so
 * the tests check the state and then poll isHidden(). The overlay must also cover the window
 * without taking its clicks or focus.
 */
#include "kit/loading_overlay_widget.h"
#include "kit/kit_test_support.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window filled by one button, with the overlay on top.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(480, 360);
        auto *layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Beneath"));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        // Created after the button, so it stacks above it. It is left out of the layout and must
        // therefore size itself to the window. Both children belong to the window, which deletes
        // them.
        overlay = new LoadingOverlayWidget(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    QPushButton *button = nullptr;
    LoadingOverlayWidget *overlay = nullptr;
};

} // namespace

TEST_F(OverlayTest, BusyPanelShowsUntilDismissed) {
    overlay->show(QStringLiteral("Creating configuration..."));
    EXPECT_EQ(overlay->state(), LoadingOverlayWidget::State::Busy);
    EXPECT_EQ(overlay->text(), QStringLiteral("Creating configuration..."));
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), window.rect()) << "the overlay covers the window";

    QTest::qWait(overlay->toastDuration() / 10);
    EXPECT_EQ(overlay->state(), LoadingOverlayWidget::State::Busy) << "a busy panel has no time limit";

    overlay->dismiss();
    EXPECT_EQ(overlay->state(), LoadingOverlayWidget::State::Hidden);
    EXPECT_TRUE(waitUntil([&] { return overlay->isHidden(); })) << "the panel fades out and hides";
}

TEST_F(OverlayTest, ToastsReplaceTheBusyPanelAndExpire) {
    struct Case {
        // Pointers to members of the LoadingOverlay interface, so one loop can run all three kinds
        // of toast on the widget.
        void (LoadingOverlay::*show)(const QString &);
        const char *icon;
    };
    const Case cases[] = {{&LoadingOverlay::showSuccess, "check_circle_outline"},
                          {&LoadingOverlay::showError, "error_outline"},
                          {&LoadingOverlay::showToast, ""}};
    // Shortened so that each toast expires within the polling below.
    overlay->setToastDuration(80);
    for (const Case &c : cases) {
        overlay->show(QStringLiteral("Working"));
        (overlay->*c.show)(QStringLiteral("Done"));
        EXPECT_EQ(overlay->state(), LoadingOverlayWidget::State::Toast) << c.icon;
        EXPECT_EQ(overlay->text(), QStringLiteral("Done"));
        EXPECT_EQ(overlay->toastIcon(), QString::fromLatin1(c.icon));
        EXPECT_TRUE(waitUntil([&] { return overlay->state() == LoadingOverlayWidget::State::Hidden; }))
            << c.icon << " toast did not expire";
        // Lets the fade finish, so that the next kind starts from a hidden overlay.
        EXPECT_TRUE(waitUntil([&] { return overlay->isHidden(); }));
    }
}

// A toast that expires must not take down a busy panel shown after it.
TEST_F(OverlayTest, BusyPanelShownAfterAToastOutlivesTheToastsTimer) {
    overlay->setToastDuration(60);
    overlay->showSuccess(QStringLiteral("Success!"));
    overlay->show(QStringLiteral("Next step"));
    // At 150 ms the toast's 60 ms are well past. Had its timer survived the call to show(), the
    // state would be Hidden by now.
    QTest::qWait(150);
    EXPECT_EQ(overlay->state(), LoadingOverlayWidget::State::Busy);
    EXPECT_TRUE(overlay->isVisible());
}

TEST_F(OverlayTest, ClicksReachTheWindowBeneathAndDoNotDismiss) {
    overlay->show(QStringLiteral("Busy"));
    QSignalSpy clicked(button, &QPushButton::clicked);
    const QPoint centre = window.rect().center();
    // childAt() passes over widgets that are transparent for mouse events, so it finds the button
    // although the overlay lies on top.
    EXPECT_EQ(window.childAt(centre), button);
    // Through the window, as a real click arrives, so that hit testing applies.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(overlay->state(), LoadingOverlayWidget::State::Busy);
    EXPECT_EQ(overlay->focusPolicy(), Qt::NoFocus);
}

TEST_F(OverlayTest, FollowsTheWindowsSize) {
    overlay->show(QStringLiteral("Busy"));
    window.resize(700, 500);
    // Read as soon as resize() returns, so the overlay has to follow within the resize itself.
    EXPECT_EQ(overlay->geometry(), window.rect());
}
