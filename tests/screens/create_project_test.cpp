/*
 * Drives the form that creates a project the way a user would: typing, clicking and answering file
 * dialogs. The dialogs are played by a picker that hands out prepared answers in order and records
 * the titles it was opened with. Tests then check the messages beside the fields, the number of
 * stored projects and the route, since a successful submit stores one project and moves to its
 * page, while a refused one stays on the form.
 */
#include "kit/busy_button.h"
#include "models/project.h"
#include "providers/projects_provider.h"
#include "screens/shared/labeled_text_field.h"
#include "screens/create_project/picker_row.h"
#include "screens/create_project_screen.h"
#include "support/screen_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

namespace {

struct CreateProjectTest : ScreenFixture {
    void SetUp() override {
        ScreenFixture::SetUp();
        // Must follow the base setup, which provides the window and its router.
        window->router()->go("/create");
    }
    // Looked up anew on each call, because navigation can replace the page; a pointer kept across
    // go() could be stale.
    CreateProjectScreen *screen() const { return pageAs<CreateProjectScreen>(); }
    // Sends real key presses, so the fields react as they do to a user, including clearing their
    // messages.
    void type(const QString &name, const QString &bundleId) {
        QTest::keyClicks(screen()->nameField()->input(), name);
        QTest::keyClicks(screen()->bundleIdField()->input(), bundleId);
    }
    // The list is null until the projects are loaded, which counts as none here.
    size_t stored() { return context().projects->list() ? context().projects->list()->size() : 0; }
    QString icon(const QString &name, const QByteArray &bytes) { return documents.write("picked/" + name, bytes); }
};

} // namespace

TEST_F(CreateProjectTest, AnEmptyFormShowsTwoRequiredMessagesAndCallsNothing) {
    await(screen()->submit());
    EXPECT_EQ(screen()->nameField()->errorText(), "This field is required");
    EXPECT_EQ(screen()->bundleIdField()->errorText(), "This field is required");
    EXPECT_TRUE(picker.titles.isEmpty());
    EXPECT_EQ(stored(), 0u);
    EXPECT_FALSE(screen()->submitButton()->isBusy());
}

// Every problem is named beside its field, and nothing is stored or opened.
TEST_F(CreateProjectTest, EachProblemIsNamedBesideItsField) {
    type("  ", "bad bundle id!");
    QTest::mouseClick(screen()->submitButton(), Qt::LeftButton);
    // The click only starts the submit; this lets its pending work run before the messages are
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(screen()->nameField()->errorText(), "Enter a name, not only spaces");
    EXPECT_TRUE(screen()->bundleIdField()->errorText().startsWith("\"bad bundle id!\" is not allowed"))
        << screen()->bundleIdField()->errorText().toStdString();
    EXPECT_EQ(screen()->iconRow(Environment::Prod)->errorText(), "Choose the production icon");
    EXPECT_EQ(screen()->iconRow(Environment::Dev)->errorText(), "Choose the development icon");
    // A long message wraps under its field instead of running past it.
    for (const QLabel *label : screen()->bundleIdField()->findChildren<QLabel *>()) {
        // The message label is found by its text. Without wrapping, its minimum width would be
        // that of the whole sentence and exceed the field.
        if (label->text() == screen()->bundleIdField()->errorText()) {
            EXPECT_LE(label->minimumSizeHint().width(), screen()->bundleIdField()->width());
        }
    }
    EXPECT_EQ(stored(), 0u);
    EXPECT_EQ(window->router()->location(), "/create");

    // A message goes once its field is changed.
    QTest::keyClicks(screen()->nameField()->input(), "Shop");
    EXPECT_EQ(screen()->nameField()->errorText(), "");
    picker.answers = {icon("p.png", "P")};
    screen()->iconRow(Environment::Prod)->chooseButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen()->iconRow(Environment::Prod)->errorText().isEmpty(); }));
    // Choosing the production icon clears that row's message alone.
    EXPECT_EQ(screen()->iconRow(Environment::Dev)->errorText(), "Choose the development icon");
}

TEST_F(CreateProjectTest, AnUnreadableIconIsNamedBesideItsRow) {
    // Answers go out in click order: production gets a real file, development a path where no file
    // exists.
    picker.answers = {icon("p.png", "P"), documents.path() + "/gone.png"};
    screen()->iconRow(Environment::Prod)->chooseButton()->click();
    screen()->iconRow(Environment::Dev)->chooseButton()->click();
    type("Shop", "com.example.shop");
    await(screen()->submit());
    EXPECT_TRUE(screen()->iconRow(Environment::Dev)->errorText().startsWith("This icon could not be read: "))
        << screen()->iconRow(Environment::Dev)->errorText().toStdString();
    EXPECT_EQ(screen()->iconRow(Environment::Prod)->errorText(), "");
    EXPECT_EQ(stored(), 0u);
    EXPECT_FALSE(screen()->submitButton()->isBusy());
    EXPECT_EQ(window->router()->location(), "/create");
}

TEST_F(CreateProjectTest, PickersUseTheirTitlesAndCancellingKeepsTheChoice) {
    // The empty second answer stands for a cancelled dialog. The path from the first must survive
    // it, while the third answer goes to the production icon.
    picker.answers = {QString("/work/shop"), std::nullopt, icon("p.png", "P")};
    screen()->pathRow()->chooseButton()->click();
    screen()->pathRow()->chooseButton()->click();
    screen()->iconRow(Environment::Prod)->chooseButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(picker.titles,
              QStringList({"Choose project directory", "Choose project directory", "Choose production icon"}));
    EXPECT_EQ(screen()->pathRow()->shownText(), "/work/shop");
    EXPECT_EQ(screen()->iconRow(Environment::Prod)->shownText(), "Icon selected");
    EXPECT_EQ(screen()->iconRow(Environment::Dev)->shownText(), "Select icon");
}

TEST_F(CreateProjectTest, TheSameImageForBothIconsCreatesTheProjectWithoutAFolder) {
    // The length of 15 is given explicitly and repeated in the expected value, so the stored
    // Base64 is compared with exactly these bytes.
    const QString file = icon("same.png", QByteArray("\x89PNG fake bytes", 15));
    picker.answers = {file, file};
    screen()->iconRow(Environment::Prod)->chooseButton()->click();
    screen()->iconRow(Environment::Dev)->chooseButton()->click();
    type("Shop", "com.example.shop");
    await(screen()->submit());

    ASSERT_EQ(stored(), 1u);
    const ProjectPtr project = context().projects->list()->front();
    EXPECT_EQ(project->name, "Shop");
    EXPECT_EQ(project->bundleId, "com.example.shop");
    // No folder was picked, which does not block creation.
    EXPECT_EQ(project->path, "");
    EXPECT_EQ(project->prodIcon.utf8(), QByteArray("\x89PNG fake bytes", 15).toBase64());
    EXPECT_EQ(project->devIcon, project->prodIcon);
    // The new project's store key is part of the route, and the first key is 0.
    EXPECT_EQ(window->router()->location(), "/project/0");
    EXPECT_FALSE(project->devFirebaseProjectId.has_value());
}

TEST_F(CreateProjectTest, TheBackArrowDiscardsWhatWasTyped) {
    type("Shop", "com.example.shop");
    auto *back = screen()->findChild<QToolButton *>();
    ASSERT_NE(back, nullptr);
    back->click();
    EXPECT_EQ(window->router()->location(), "/");
    window->router()->go("/create");
    // Reads the field of the form opened by the second visit, not the one that was typed into.
    EXPECT_EQ(screen()->nameField()->text(), "");
    EXPECT_EQ(stored(), 0u);
}
