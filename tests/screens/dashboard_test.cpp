/*
 * Tests the dashboard, its menu and header, and the Google session check that runs when a page
 * opens. Projects are added through the provider, and the dashboard switches from its empty state
 * to the grid by itself, so tests wait for that switch. Theme and sign-in state live in the shared
 * context, which is why a change made on the settings page must show on the dashboard. Pages are
 * looked up again after each navigation, since their widgets belong to the page shown at that
 * moment.
 */
#include "kit/floating_action_button.h"
#include "kit/list_tile.h"
#include "models/project.h"
#include "providers/projects_provider.h"
#include "providers/theme_provider.h"
#include "providers/user_provider.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/widgets/empty_state.h"
#include "screens/dashboard/widgets/left_menu.h"
#include "screens/dashboard/widgets/project_card.h"
#include "screens/dashboard/widgets/project_grid.h"
#include "screens/dashboard/widgets/screen_header.h"
#include "support/fake_google_server.h"
#include "support/screen_fixture.h"
#include "theme/app_theme.h"
#include "kit/loading_overlay_widget.h"
#include "widgets/google_connect_button.h"

#include <QPushButton>
#include <QToolButton>
#include <QTest>

namespace {

struct DashboardTest : ScreenFixture {
    // Awaits the store, so projects get their keys in the order of the calls. Without a second
    // argument the development Firebase id stays unset, which a card shows as "Not set".
    ProjectPtr add(const QString &name, std::optional<QString> devFirebase = {}) {
        auto p = std::make_shared<Project>("1", name, "com.example." + name.toLower(), "/tmp/" + name, "", "");
        p->devFirebaseProjectId = devFirebase;
        await(context().projects->addProject(p));
        return p;
    }
    DashboardScreen *dashboard() const { return pageAs<DashboardScreen>(); }
};

} // namespace

TEST_F(DashboardTest, WithoutProjectsBothCreateButtonsOpenTheCreateScreen) {
    ASSERT_NE(dashboard(), nullptr);
    EXPECT_EQ(dashboard()->currentArea(), dashboard()->emptyState());
    EXPECT_TRUE(labelTexts().contains("No Projects Created"));

    QPushButton *create = dashboard()->emptyState()->findChild<QPushButton *>();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text().trimmed(), "Create New Project");
    create->click();
    EXPECT_EQ(window->router()->location(), "/create");

    // The first button has already left the dashboard, so the test returns before trying the
    // second one.
    window->router()->go("/");
    dashboard()->addButton()->click();
    EXPECT_EQ(window->router()->location(), "/create");
}

TEST_F(DashboardTest, CardsShowTheProjectsAndOpenTheirWorkspace) {
    add("Alpha", QString("alpha-dev"));
    add("Beta");
    ASSERT_TRUE(waitUntil([&] { return dashboard()->currentArea() == dashboard()->grid(); }));
    ProjectGrid *grid = dashboard()->grid();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Cards are items of a model, not widgets with labels, so their texts are computed from the
    // item's data for a given width.
    const auto beta = grid->model()->index(1, 0).data(ProjectCard::DataRole).value<ProjectCardData>();
    const QStringList texts = ProjectCard::visibleTexts(beta, 340);
    EXPECT_TRUE(texts.contains("Dev Firebase: Not set")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Prod Firebase: Not set"));
    const auto alpha = grid->model()->index(0, 0).data(ProjectCard::DataRole).value<ProjectCardData>();
    EXPECT_TRUE(ProjectCard::visibleTexts(alpha, 340).contains("Dev Firebase: alpha-dev"));

    // visualRect() answers in viewport coordinates, so the click has to go to the viewport and not
    // to the grid. Row 1 holds the second project, whose key is 1.
    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(window->router()->location(), "/project/1");
}

TEST(ProjectCardText, LongNamesAndPathsAreCutToOneLine) {
    const QString longName(300, QChar('N'));
    // Both the name of 300 characters and the path are far too long for the width. The text is cut
    // at its end: the path keeps its start and loses "deep" to the ellipsis, character 0x2026.
    ProjectCardData p{0, longName, "com.example.app", "/very" + QString(300, QChar('/')) + "deep", {}, {}};
    const QStringList texts = ProjectCard::visibleTexts(p, 320);
    EXPECT_TRUE(texts[0].endsWith(QChar(0x2026))) << texts[0].toStdString();
    EXPECT_LT(texts[0].size(), longName.size());
    EXPECT_TRUE(texts[2].startsWith("Path: /very"));
    EXPECT_TRUE(texts[2].endsWith(QChar(0x2026)));
}

TEST_F(DashboardTest, TheMenuMarksTheCurrentRouteAndAnalyticsDoesNothing) {
    auto *menu = page()->findChild<LeftMenu *>();
    EXPECT_TRUE(menu->item("Dashboard")->isSelected());
    EXPECT_FALSE(menu->item("Settings")->isSelected());
    EXPECT_FALSE(menu->item("Analytics")->isSelected());

    QTest::mouseClick(menu->item("Analytics"), Qt::LeftButton);
    EXPECT_EQ(window->router()->location(), "/");

    QTest::mouseClick(menu->item("Settings"), Qt::LeftButton);
    EXPECT_EQ(window->router()->location(), "/settings");
    // The settings page has a menu of its own; the earlier pointer belongs to the dashboard's
    // page.
    menu = page()->findChild<LeftMenu *>();
    EXPECT_TRUE(menu->item("Settings")->isSelected());
    EXPECT_FALSE(menu->item("Dashboard")->isSelected());
}

// The first press changes what the user sees (the system's look here is
// light), and the other header follows.
TEST_F(DashboardTest, TheThemeButtonOnSettingsAlsoChangesTheDashboard) {
    window->router()->go("/settings");
    auto *header = page()->findChild<ScreenHeader *>();
    // An assertion, because each later step counts on starting from a light look.
    ASSERT_FALSE(AppTheme::current().colors.dark);
    EXPECT_EQ(header->themeIconName(), "dark_mode"); // light on screen: a moon
    header->themeButton()->click();
    EXPECT_EQ(context().themeMode->mode(), ThemeMode::Dark);
    EXPECT_TRUE(AppTheme::current().colors.dark);
    EXPECT_EQ(header->themeIconName(), "light_mode");
    window->router()->go("/");
    EXPECT_EQ(page()->findChild<ScreenHeader *>()->themeIconName(), "light_mode");
    page()->findChild<ScreenHeader *>()->themeButton()->click();
    EXPECT_EQ(context().themeMode->mode(), ThemeMode::Light);
    EXPECT_FALSE(AppTheme::current().colors.dark);
    // The second press stores "light" as an explicit choice rather than removing the entry. The
    // cast gives access to the in-memory store behind the preferences interface.
    EXPECT_EQ(static_cast<MemoryPreferencesStore *>(context().platform.preferences)->entries.value("theme_mode"),
              "light");
}

TEST_F(DashboardTest, OnlyAStoredTokenThatGoogleRefusesAsksToSignInAgain) {
    // Nobody ever signed in: the dashboard and settings stay quiet.
    window->router()->go("/settings");
    window->router()->go("/");
    // That no dialog appears cannot be waited for as an event, so the check gets a fixed time to
    // show one.
    QTest::qWait(200);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Google cannot be reached (nothing answers here): the user is told why
    // and stays signed in.
    await(context().google().signInService().saveToken("old-token"));
    // The token is kept in two places, the sign-in service's store and the user state. Both are
    // filled here, as after a real sign-in.
    await(context().user->setToken("old-token"));
    // Opening the page starts the check of the token.
    window->router()->go("/settings");
    auto *overlay = static_cast<LoadingOverlayWidget *>(context().platform.loadingOverlay);
    ASSERT_TRUE(waitUntil([&] { return overlay->text().startsWith("Google cannot be reached"); }));
    EXPECT_TRUE(overlay->text().contains("(you are still signed in)")) << overlay->text().toStdString();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_TRUE(context().user->isSignedIn());
    EXPECT_EQ(page()->findChild<GoogleConnectButton *>()->title(), "Connected to Google");

    // Google answers 401: the session ends and no copy of the token is left.
    FakeGoogleServer google;
    // The answer is scripted before the address is switched, so the next check finds the refusal
    // ready.
    google.script("GET", "/v1/projects", {401, R"({"error":"expired"})"});
    context().settings.cloudResourceManagerUrl = google.url();
    window->router()->go("/");
    ASSERT_TRUE(waitUntil([&] { return !dialogs.shown.isEmpty(); }));
    EXPECT_EQ(dialogs.shown.first().title, "Session Expired");
    EXPECT_EQ(page()->findChild<GoogleConnectButton *>()->title(), "Connect Google");
    // Both the credential store and the service's own answer are checked, so a token remembered in
    // memory would show as well.
    EXPECT_TRUE(static_cast<MemoryCredentialStore *>(context().platform.credentials)->entries.isEmpty());
    EXPECT_EQ(await(context().google().signInService().getToken()), std::nullopt);
}

// At the window's smallest size, scrolled to the end, no "See Details" lies
// under the floating "+" button.
TEST_F(DashboardTest, ThePlusButtonLeavesEverySeeDetailsClear) {
    // Enough cards to overfill the smallest window, so that scrolling to the end matters.
    for (int i = 0; i < 7; ++i) add(QStringLiteral("P%1").arg(i));
    window->resize(window->minimumSize());
    // Lets the new size reach the layout first; scrolling before that would aim at the end of the
    // old one.
    QCoreApplication::processEvents();
    auto *grid = dashboard()->findChild<ProjectGrid *>();
    ASSERT_NE(grid, nullptr);
    grid->scrollToBottom();
    QCoreApplication::processEvents();
    const QRect plus = dashboard()->addButton()->geometry();
    int checked = 0;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        if (!cell.intersects(grid->viewport()->rect())) continue;
        // Only the part of "See Details" inside the viewport can be covered, so the rest is cut
        // away before comparing.
        const QRect details = ProjectCard::detailsRect(cell).intersected(grid->viewport()->rect());
        if (details.isEmpty()) continue;
        // Cell positions are relative to the viewport and the button's to its parent, so the
        // rectangle is moved into the dashboard's coordinates before the two are compared.
        const QRect onScreen(grid->viewport()->mapTo(dashboard(), details.topLeft()), details.size());
        EXPECT_FALSE(onScreen.intersects(plus)) << "card " << row;
        ++checked;
    }
    // Without this the test would pass even if the loop had skipped every card.
    EXPECT_GT(checked, 0);
}
