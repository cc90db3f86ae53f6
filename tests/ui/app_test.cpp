#include "app.h"
#include "app_runtime.h"
#include "providers/theme_provider.h"
#include "router.h"
#include "support/temp_dir.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct AppFixture : ::testing::Test {
    TempDir documents;
    AppRuntime runtime{[this] {
        Settings s = Settings::fromEnvironment();
        s.documentsDir = documents.path();
        return s;
    }()};
    MyApp window{runtime.context()};

    QStringList visibleTexts() const {
        QStringList texts;
        for (auto *label : window.router()->currentPage()->findChildren<QLabel *>()) texts << label->text();
        return texts;
    }
};

} // namespace

TEST(ThemeModeNotifier, TogglingFromSystemGivesLightThenDarkThenLight) {
    ThemeModeNotifier notifier;
    EXPECT_EQ(notifier.mode(), ThemeMode::System);
    const ThemeMode expected[] = {ThemeMode::Light, ThemeMode::Dark, ThemeMode::Light};
    for (ThemeMode mode : expected) {
        notifier.toggleTheme();
        EXPECT_EQ(notifier.mode(), mode);
    }
}

TEST_F(AppFixture, StartsAtTheDashboardWithTheTitlePendrel) {
    EXPECT_EQ(window.windowTitle(), "Pendrel");
    EXPECT_EQ(window.router()->location(), "/");
}

TEST_F(AppFixture, ThemeFollowsTheModeAndItsColourTable) {
    runtime.context().themeMode->toggleTheme();
    EXPECT_EQ(&AppTheme::current(), &AppTheme::lightTheme());
    EXPECT_EQ(AppTheme::current().colors.card, QColor::fromRgba(0xFFF2EBEB));
    runtime.context().themeMode->toggleTheme();
    EXPECT_EQ(&AppTheme::current(), &AppTheme::darkTheme());
    EXPECT_EQ(AppTheme::current().colors.card, QColor::fromRgba(0xFF2D2E34));
    EXPECT_EQ(qApp->palette().color(QPalette::Window), QColor::fromRgba(0xFF121212));
}

TEST_F(AppFixture, RoutesHandTheirParametersToTheScreens) {
    struct Case {
        const char *location;
        const char *expected;
    };
    const Case cases[] = {
        {"/project/3", "store key 3"},
        {"/firebase/3/prod", "project 3, prod"},
        {"/firebase-app/my-proj/1:42:android:ff/dev", "my-proj / 1:42:android:ff"},
        {"/project/abc", "No page at /project/abc"},
        {"/firebase/3/staging", "No page at /firebase/3/staging"},
        {"/nowhere", "No page at /nowhere"},
    };
    for (const Case &c : cases) {
        window.router()->go(c.location);
        EXPECT_TRUE(visibleTexts().contains(c.expected)) << c.location << ": " << visibleTexts().join(" | ").toStdString();
    }
}
