/*
 * Switches a button between its idle and busy forms and checks that label, icon and enabled state
 * change together and come back together. The second test compares two frames of the spinner and
 * checks that a button with its own icon regains one afterwards.
 */
#include "kit/busy_button.h"
#include "kit/kit_test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(BusyButton, BusyFormIsDisabledWithASpinnerAndTheBusyLabel) {
    BusyButton button(QStringLiteral("Create Project"), QStringLiteral("Creating Project..."));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.text(), QStringLiteral("Create Project"));
    EXPECT_TRUE(button.icon().isNull());
    EXPECT_EQ(button.property("kind").toString(), QStringLiteral("primary"));

    button.setBusy(true);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.text(), QStringLiteral("Creating Project..."));
    EXPECT_FALSE(button.icon().isNull()) << "the spinner";
    // The spy stays in place for both clicks: the disabled button adds 0, the enabled one 1.
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);

    button.setBusy(false);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.text(), QStringLiteral("Create Project"));
    EXPECT_TRUE(button.icon().isNull());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(BusyButton, SpinnerTurnsWhileBusy) {
    BusyButton button(QStringLiteral("Deploy to PROD"), QStringLiteral("Deploying..."));
    button.setIconName(QStringLiteral("rocket_launch"));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    button.setBusy(true);
    const QImage first = button.icon().pixmap(button.iconSize(), QIcon::Disabled).toImage();
    // A quarter period leaves the spinner part way round; a whole one could bring back the same
    // picture. The Disabled pixmap is compared because a busy button is disabled.
    QTest::qWait(ThemeMetrics::spinnerPeriodMs / 4);
    const QImage later = button.icon().pixmap(button.iconSize(), QIcon::Disabled).toImage();
    EXPECT_NE(first, later);
    button.setBusy(false);
    EXPECT_FALSE(button.icon().isNull()) << "its own glyph comes back";
}
