// Every route and workspace section, in both themes, as assistive technology
// sees it: each control a user can reach has a name and a meaningful role,
// and shows when it has the keyboard focus.
#include "accessibility/accessibility_audit.h"
#include "providers/theme_provider.h"
#include "screens/project_details/project_details_screen.h"
#include "screens/project_details/section_table.h"
#include "screens/workspace_fixture.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QTest>

namespace {

struct Place {
    QString route;
    QString section; // for a workspace route
    QString environment;
    // Labels a failure, for example "/project/0 deployment dev"; places without a section show the
    // route alone.
    QString name() const { return section.isEmpty() ? route : route + u' ' + section + u' ' + environment; }
};

// Runs the audits against a real window over the workspace fixture, with one project that has the
// Firebase ids used in the routes of everyPlace.
struct AccessibilityTree : WorkspaceFixture {
    void SetUp() override {
        WorkspaceFixture::SetUp();
        auto project = addProject();
        // These two ids must match the /firebase-app route in everyPlace.
        project->devFirebaseProjectId = QStringLiteral("acme-shop-dev");
        project->devIosAppId = QStringLiteral("1:111:ios:aa01");
        await(context().projects->updateProject(project));
        QApplication::setActiveWindow(window.get());
        // The focus audit needs an active window, so the test stops here if the window does not
        // get that far.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Lets the screens' loads from the fake server land.
    void settle() {
        // Waits the full 300 ms even when the loads finish sooner, as there is no single condition
        // to wait for across all the screens.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    void show(const Place &place) {
        // The prefix also matches /firebase-app. These pages are pushed on top of the project page
        // rather than opened on their own.
        if (place.route.startsWith(u"/firebase")) {
            window->router()->go(QStringLiteral("/project/0"));
            window->router()->push(place.route);
        } else {
            window->router()->go(place.route);
        }
        if (auto *workspace = pageAs<ProjectDetailsScreen>()) {
            // The section is chosen after the project has loaded.
            waitUntil([&] { return workspace->project() != nullptr; });
            workspace->selectSection(place.section);
            workspace->selectEnvironment(environmentFrom(place.environment));
        }
        settle();
        // Pages that were replaced go now, not when the test ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Activated again for each place, since the focus audit that follows depends on it.
        QApplication::setActiveWindow(window.get());
    }

    static std::vector<Place> everyPlace() {
        std::vector<Place> places = {{"/", {}, {}},
                                     {"/settings", {}, {}},
                                     {"/create", {}, {}},
                                     {"/firebase/0/dev", {}, {}},
                                     {"/firebase-app/acme-shop-dev/1:111:ios:aa01/dev", {}, {}}};
        for (const SectionEntry &section : workspaceSections()) {
            places.push_back({"/project/0", section.id, "dev"});
            // A section that takes an environment is visited twice, as dev and prod; the others
            // once, as dev.
            if (section.takesEnvironment) places.push_back({"/project/0", section.id, "prod"});
        }
        return places;
    }
};

} // namespace

TEST_F(AccessibilityTree, EveryControlOfEveryRouteAndSectionIsNamedAndShowsItsFocusInBothThemes) {
    for (const char *theme : {"light", "dark"}) {
        context().themeMode->setMode(theme == QLatin1String("light") ? ThemeMode::Light : ThemeMode::Dark);
        // Compares addresses, to prove that the switch took effect before a whole round of places
        // is audited under the wrong theme.
        ASSERT_EQ(&AppTheme::current(),
                  theme == QLatin1String("light") ? &AppTheme::lightTheme() : &AppTheme::darkTheme());
        for (const Place &place : everyPlace()) {
            SCOPED_TRACE((place.name() + u' ' + QLatin1String(theme)).toStdString());
            show(place);
            const QStringList unnamed = AccessibilityAudit::unnamedControls(window.get());
            // EXPECT rather than ASSERT, so one faulty place does not keep the remaining ones from
            // being audited; the trace above tells which place and theme failed.
            EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u'\n').toStdString();
            const QStringList unseen = AccessibilityAudit::invisibleFocus(window.get());
            EXPECT_TRUE(unseen.isEmpty()) << unseen.join(u'\n').toStdString();
        }
    }
}
