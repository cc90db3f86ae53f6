/*
 * Drives the project workspace through the window's router with simulated clicks, and checks what
 * it shows, where it navigates and what stays in the project list. A project has to be stored
 * before its workspace is opened, since the route carries a key, and key 0 reaches the first
 * project stored. Loading and deleting finish later than the call that starts them, so the tests
 * wait for a visible result before they compare. The deletion tests cover a delete that is
 * cancelled, one that succeeds, one that fails, and one that comes from outside the screen.
 */
#include "kit/list_tile.h"
#include "kit/snack_bar_host.h"
#include "kit/styled_dialog.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/widgets/project_grid.h"
#include "screens/project_details/project_details_screen.h"
#include "screens/project_details/sections/firebase_config/firebase_config_section.h"
#include "screens/project_details/widgets/project_details_content.h"
#include "screens/project_details/widgets/project_details_environment_tabs.h"
#include "screens/project_details/widgets/project_details_left_menu.h"
#include "screens/project_details/widgets/project_icons_card.h"
#include "sections/sections_fixture.h"
#include "workspace_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

namespace {

// A project takes its icons as base64 text, so the image is encoded as PNG in memory and then as
// base64. Base64 output is plain ASCII, which is why fromLatin1 loses nothing.
QString pngBase64(QColor colour) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(buffer.data().toBase64());
}

struct WorkspaceTest : WorkspaceFixture {
    ProjectDetailsScreen *open(int key) {
        window->router()->go(QStringLiteral("/project/%1").arg(key));
        auto *screen = pageAs<ProjectDetailsScreen>();
        EXPECT_NE(screen, nullptr);
        // Loading ends with either a project or a message such as "Project not found". Waiting for
        // the project alone would sit out the whole timeout for an unknown key. The result of the
        // wait is dropped, so a test that depends on the project asserts it itself.
        waitUntil([&] { return screen->project() || !screen->message().isEmpty(); });
        return screen;
    }
    void clickEntry(ProjectDetailsScreen *screen, const QString &label) {
        QTest::mouseClick(screen->leftMenu()->entry(label), Qt::LeftButton);
    }
    void clickTab(ProjectDetailsScreen *screen, int index) {
        // The tab bar is a single widget, so the click has to land inside the rectangle of the
        // wanted tab. Index 1 is Prod.
        QTest::mouseClick(screen->environmentTabs(), Qt::LeftButton, {},
                          screen->environmentTabs()->tabRect(index).center());
    }
};

} // namespace

TEST_F(WorkspaceTest, OpensOnTheOverviewInDevWithoutTabs) {
    addProject("Shop", "com.acme.shop", pngBase64(Qt::red), pngBase64(Qt::blue));
    ProjectDetailsScreen *screen = open(0);
    ASSERT_TRUE(screen->project());
    EXPECT_EQ(screen->selectedSection(), "overview");
    EXPECT_EQ(screen->selectedEnvironment(), Environment::Dev);
    EXPECT_FALSE(screen->environmentTabs()->isVisible());
    EXPECT_TRUE(screen->leftMenu()->entry("Overview")->isSelected());
    const QStringList texts = labelTexts();
    for (const char *text : {"Project Information", "Shop", "com.acme.shop", "/work/shop", "Icons"})
        EXPECT_TRUE(texts.contains(text)) << text;

    auto *icons = page()->findChild<ProjectIconsCard *>();
    // The icons turn into images some time after the page opens, so both states are awaited before
    // the files are looked for.
    ASSERT_TRUE(waitUntil(
        [&] { return icons->iconState("Production") == "image" && icons->iconState("Development") == "image"; }));
    EXPECT_TRUE(QFile::exists(documents.path() + "/icon-Production.png"));
    EXPECT_TRUE(QFile::exists(documents.path() + "/icon-Development.png"));
    // The connection check found the fake server: no "Session Expired".
    EXPECT_TRUE(waitUntil([&] { return requestCount("GET", "/v1/projects") > 0; }));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(WorkspaceTest, IconsThatCannotBeWrittenShowThePlaceholder) {
    // The space and the exclamation mark are outside the base64 alphabet, so no image can come of
    // the production icon.
    addProject("Shop", "com.acme.shop", "not base64!", "");
    open(0);
    auto *icons = page()->findChild<ProjectIconsCard *>();
    EXPECT_TRUE(waitUntil([&] { return icons->iconState("Production") == "placeholder"; }));
    EXPECT_TRUE(waitUntil([&] { return icons->iconState("Development") == "placeholder"; }));
}

TEST_F(WorkspaceTest, TabsFollowTheSectionAndTheEnvironmentIsKept) {
    addProject();
    ProjectDetailsScreen *screen = open(0);
    clickEntry(screen, "Firebase Config");
    EXPECT_TRUE(screen->environmentTabs()->isVisible());
    EXPECT_EQ(screen->environmentTabs()->environment(), Environment::Dev);
    auto *devSection = qobject_cast<FirebaseConfigSection *>(screen->content()->sectionWidget());
    ASSERT_NE(devSection, nullptr);
    // A QPointer becomes null when its widget is destroyed. That tells a rebuilt section from a
    // reused one, where a raw pointer could equal a new widget allocated at the same address.
    QPointer<QWidget> firstSection = devSection;

    clickTab(screen, 1);
    EXPECT_EQ(screen->selectedEnvironment(), Environment::Prod);
    // The wait leaves room for a deletion that happens only once the event loop runs.
    EXPECT_TRUE(waitUntil([&] { return firstSection.isNull(); })) << "switching the tab rebuilds the section";
    auto *prodSection = qobject_cast<FirebaseConfigSection *>(screen->content()->sectionWidget());
    ASSERT_NE(prodSection, nullptr);
    QPointer<QWidget> second = prodSection;
    clickTab(screen, 1); // the chosen tab again keeps the section
    EXPECT_EQ(screen->content()->sectionWidget(), second.data());

    // The overview has no tabs, but passing through it must not reset the choice: Prod, picked
    // above, is still the environment when Ad Mob opens.
    clickEntry(screen, "Overview");
    EXPECT_FALSE(screen->environmentTabs()->isVisible());
    clickEntry(screen, "Ad Mob");
    EXPECT_EQ(screen->environmentTabs()->environment(), Environment::Prod);
    EXPECT_NE(screen->content()->sectionWidget(), nullptr);
    EXPECT_EQ(screen->selectedSection(), "ad_mob");

    // Code generation is reached by its own button and not by a menu entry, so while it is
    // selected no entry may look selected.
    QTest::mouseClick(screen->leftMenu()->generateCodeButton(), Qt::LeftButton);
    EXPECT_EQ(screen->selectedSection(), "generate_code");
    EXPECT_FALSE(screen->environmentTabs()->isVisible());
    for (const char *label : {"Overview", "Firebase Config", "Ad Mob", "Widgets", "Codegen"})
        EXPECT_FALSE(screen->leftMenu()->entry(label)->isSelected()) << label;

    // An unknown section name is selected all the same and ends in a message. The tabs, hidden for
    // the overview and for code generation, come back for it.
    screen->selectSection("nowhere");
    EXPECT_TRUE(labelTexts().contains("Section not found"));
    EXPECT_TRUE(screen->environmentTabs()->isVisible());
}

TEST_F(WorkspaceTest, MissingProjectAndBadKeys) {
    // Nothing has been stored in this test, so no key can match. A numeric key still opens the
    // screen, which then explains itself.
    EXPECT_EQ(open(7)->message(), "Project not found");
    // A key that is not a number does not get as far as the screen, unlike the unknown number
    // above.
    window->router()->go("/project/x7");
    EXPECT_EQ(pageAs<ProjectDetailsScreen>(), nullptr);
}

TEST_F(WorkspaceTest, CancellingTheDeleteChangesNothing) {
    addProject();
    ProjectDetailsScreen *screen = open(0);
    QTest::mouseClick(screen->leftMenu()->deleteButton(), Qt::LeftButton);
    StyledDialog *dialog = screen->deleteDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Delete Project");
    EXPECT_EQ(dialog->message(), "Are you sure you want to delete \"Shop\"? This action cannot be undone.");
    // The button is found by its label, trimmed so that padding around the text makes no
    // difference.
    for (auto *button : dialog->findChildren<QPushButton *>())
        if (button->text().trimmed() == "Cancel") button->click();
    EXPECT_TRUE(waitUntil([&] { return !screen->deleteDialog(); }));
    EXPECT_EQ(context().projects->list()->size(), 1u);
}

TEST_F(WorkspaceTest, ConfirmingTheDeleteRemovesTheProjectAndLeavesForTheDashboard) {
    addProject();
    ProjectDetailsScreen *screen = open(0);
    screen->selectSection("ad_mob");
    // Despite its name this call deletes nothing yet: it opens the dialog, and the click on
    // "Delete" below starts the deletion.
    screen->confirmDelete();
    for (auto *button : screen->deleteDialog()->findChildren<QPushButton *>())
        if (button->text().trimmed() == "Delete") button->click();
    ASSERT_TRUE(waitUntil([&] { return window->router()->location() == "/"; }));
    EXPECT_NE(pageAs<DashboardScreen>(), nullptr);
    // The snack bar belongs to the window and not to the workspace, so its message can still be
    // read after the router has left for the dashboard.
    SnackBarHost *snackBars = SnackBarHost::of(window.get());
    EXPECT_EQ(snackBars->currentText(), "Project \"Shop\" deleted successfully.");
    EXPECT_EQ(snackBars->currentKind(), SnackBarHost::Kind::Success);
    EXPECT_TRUE(context().projects->list()->empty());
}

TEST_F(WorkspaceTest, FailedDeleteSaysWhyAndKeepsTheWorkspace) {
    addProject();
    ProjectDetailsScreen *screen = open(0);
    {
        // FullDisk is given the present size of the projects box, so the delete cannot be saved.
        // The inner scope ends the shortage before the checks run.
        FullDisk full(QFileInfo(BoxFile::pathsFor(documents.path(), QStringLiteral("projects")).box).size());
        await(screen->deleteProject());
    }
    const QString shown = SnackBarHost::of(window.get())->currentText();
    EXPECT_TRUE(shown.startsWith("Failed to delete project: ")) << shown.toStdString();
    // The same screen object must still be the current page, not a new one for the same route.
    EXPECT_EQ(page(), screen);
    EXPECT_EQ(context().projects->list()->size(), 1u);
}

// Removed by anything other than this screen (another screen, a rebuilt
// catalogue): the workspace cannot save that record any more, so it leaves.
TEST_F(WorkspaceTest, ProjectRemovedElsewhereClosesItsWorkspace) {
    ProjectPtr shop = addProject();
    // The second project shows that only the deleted one goes, and that the workspace closes even
    // though the list is not empty.
    addProject(QStringLiteral("Other"));
    ProjectDetailsScreen *screen = open(0);
    screen->selectSection("firebase_auth");
    await(context().projects->updateProject(shop)); // a change to the record itself keeps the workspace
    EXPECT_EQ(page(), screen);
    // The provider is called directly, so the screen learns of the removal only by watching the
    // projects.
    await(context().projects->deleteProject(shop));
    ASSERT_TRUE(waitUntil([&] { return window->router()->location() == "/"; }));
    EXPECT_EQ(SnackBarHost::of(window.get())->currentText(),
              "Project \"Shop\" was deleted, so its workspace was closed.");
    ASSERT_EQ(context().projects->list()->size(), 1u);
    EXPECT_EQ(context().projects->list()->front()->name, "Other");
}
