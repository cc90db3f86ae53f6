/*
 * Drives the model library and the code generator through their real widgets and compares what a
 * user would see (rows, tabs, snack texts, clipboard, previews) with what gets saved. LibraryTest
 * runs the management screen over a shared repository: a model goes in through the add dialog or
 * straight into the repository, comes back as a row, and opens an editor once selected.
 * GeneratorTest opens the generator alone, with a callback that collects each saved definition,
 * and CodegenWindowTest reaches the same screens through the full window. Much of the work
 * finishes later in the event loop, so tests wait or process events before they read state. The
 * preview depends on a generation: generate first, then toggle to the preview, then pick its list
 * tab.
 */
#include "codegen/codegen_test_fixture.h"
#include "store/store_test_support.h"
#include "kit/filter_chip.h"
#include "kit/list_tile.h"
#include "repositories/project_models.h"
#include "screens/codegen/add_model_dialog.h"
#include "screens/codegen/code_display_widget.h"
#include "screens/codegen/dynamic_form.h"
#include "screens/codegen/dynamic_list.h"
#include "screens/codegen/code_generator_screen.h"
#include "screens/codegen/generated_code_view.h"
#include "screens/codegen/model_management_screen.h"
#include "screens/codegen/models_pane.h"
#include "screens/codegen/preview_view.h"
#include "screens/project_details/project_details_screen.h"
#include "screens/project_details/widgets/project_details_content.h"
#include "screens/project_details/widgets/project_details_left_menu.h"
#include "screens/project_details/section_context.h"
#include "kit/styled_dialog.h"
#include "providers/projects_provider.h"
#include "support/screen_fixture.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using json = nlohmann::ordered_json;

namespace {

// The code view after the user picks that tab.
CodeDisplayWidget *shownTab(GeneratedCodeView *view, int tab) {
    // One display serves all tabs, so switching the tab changes what an earlier returned pointer
    // shows. The scroll position test relies on this when it keeps a single scroll bar across
    // tabs.
    view->tabs()->setCurrentIndex(tab);
    return view->display();
}

QStringList tabTitles(const GeneratedCodeView *view) {
    QStringList titles;
    // A null view gives an empty list, so a comparison with the expected titles fails instead of
    // crashing.
    for (int i = 0; view && i < view->tabs()->count(); ++i) titles << view->tabs()->tabText(i);
    return titles;
}

// Builds a model with all options on and no API route; without a route the generated repository is
// empty. The document must be valid JSON, because the parser throws otherwise.
ModelDefinition definition(const QString &id, const QString &name,
                           const char *document = R"({"id": 1, "name": "Example"})") {
    ModelDefinition d;
    d.id = id;
    d.name = name;
    d.jsonSchema = json::parse(document);
    d.useFreezed = true;
    d.usePagination = true;
    // These are the stored kinds, not the tab titles: "form" is shown as "Form Widget". The HTTP
    // service is left out, so tests that want it must click its chip.
    d.generatedFiles = {"model", "repository", "providers", "form", "list"};
    return d;
}

// The generator screen alone, recording what it saves.
struct GeneratorTest : CodegenFixture {
    // Grows by one for each save and is not cleared by open(), so its size tells whether a press
    // of the generate button saved. It is declared before the screen, so it outlives the screen
    // whose callback writes to it.
    std::vector<ModelDefinition> saved;
    std::unique_ptr<CodeGeneratorScreen> screen;
    // Calling this again within a test destroys the previous screen, so pointers to its editor,
    // preview or dialogs must be fetched anew afterwards.
    void open(const ModelDefinition &d) {
        screen = std::make_unique<CodeGeneratorScreen>(d, [this](const ModelDefinition &s) { saved.push_back(s); });
        screen->resize(1200, 800);
        screen->show();
    }
    // Replaces the whole text and, as Qt does for a plain text edit, drops the undo history. The
    // undo test therefore types with key events instead.
    void setJson(const QString &text) { screen->jsonInput()->setPlainText(text); }
    // Generates and shows the list preview, as a user gets there.
    PreviewView *listPreview() {
        // The toggle flips between code and preview, so this works only on a screen that still
        // shows code. Generating comes first because the preview takes its records from the last
        // generation.
        screen->generateButton()->click();
        screen->previewToggle()->click();
        screen->previewView()->tabs()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        return screen->previewView();
    }
    static QStringList cardTitles(const PreviewView *preview) {
        QStringList titles;
        // Titles come in the order of the widget tree, which callers compare with the order of the
        // records.
        for (const ListTile *tile : preview->list()->findChildren<ListTile *>()) titles << tile->title();
        return titles;
    }
    // Hidden buttons are skipped, so one left in an invisible part of the tree cannot be clicked
    // by mistake. Returns null when no visible button has this text.
    static QPushButton *pushButton(const QWidget *in, const QString &text) {
        for (auto *b : in->findChildren<QPushButton *>())
            if (b->text() == text && b->isVisible()) return b;
        return nullptr;
    }
    // Unlike pushButton() this keeps hidden buttons too. Callers use the position in the result as
    // the card's index: entry 1 of "Edit" belongs to the second card.
    static QList<QToolButton *> toolButtons(const QWidget *in, const QString &toolTip) {
        QList<QToolButton *> found;
        for (auto *b : in->findChildren<QToolButton *>())
            if (b->toolTip() == toolTip) found << b;
        return found;
    }
    // Null both when no dialog is open and when the open one holds no form. Fetch it again for
    // every dialog, since the form belongs to the dialog it was found in.
    static DynamicForm *dialogForm(const PreviewView *preview) {
        return preview->openDialog() ? preview->openDialog()->findChild<DynamicForm *>() : nullptr;
    }
};

// The whole window, as a user meets the library in a workspace.
struct CodegenWindowTest : ScreenFixture {};

struct LibraryTest : CodegenFixture {
    std::unique_ptr<ModelManagementScreen> screen;
    // The screen exists before any model is stored, so each row a test sees proves that the screen
    // follows later changes in the repository.
    void SetUp() override {
        screen = std::make_unique<ModelManagementScreen>(context(), project);
        screen->resize(1280, 800);
        screen->show();
    }
    QStringList rowTitles() const {
        QStringList titles;
        // Joins title and route text so that one comparison checks both, the number of rows and
        // their order, as in "Order|No API Route".
        for (ListTile *row : screen->pane()->rows()) titles << row->title() + "|" + row->subtitle();
        return titles;
    }
    AddModelDialog *addThroughDialog(const QString &name, const QString &jsonText, const QString &route = {}) {
        screen->pane()->addButton()->click();
        AddModelDialog *dialog = screen->addDialog();
        dialog->nameInput()->setText(name);
        dialog->routeInput()->setText(route);
        dialog->jsonInput()->setPlainText(jsonText);
        // Calls the dialog's add step directly and waits for it to finish, so the visibility read
        // next is the outcome: closed means accepted, still open means refused.
        await(dialog->add());
        return dialog->isVisible() ? dialog : nullptr; // null once the dialog closed
    }
};

} // namespace

// Library ------------------------------------------------------------------

TEST_F(LibraryTest, EmptyLibraryShowsItsEmptyStateAndCannotGenerateAProject) {
    // Asks whether the button would show if the screen were shown, which makes the check
    // independent of the state of the window itself.
    EXPECT_TRUE(screen->pane()->emptyAddButton()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->pane()->generateProjectButton()->isEnabled());
    EXPECT_EQ(screen->placeholder()->text(), "Select or add a model to start");
}

TEST_F(LibraryTest, AddingTrimsTheNameAndShowsTheRowWithoutRoute) {
    EXPECT_EQ(addThroughDialog("  Order  ", R"({"id": 1})"), nullptr);
    EXPECT_EQ(rowTitles(), QStringList({"Order|No API Route"}));
    EXPECT_TRUE(screen->pane()->generateProjectButton()->isEnabled());
    EXPECT_EQ(screen->editor(), nullptr); // the new model is not selected
    const auto stored = repository().getProjectModels(project->id);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].generatedFiles, QStringList({"model", "repository", "providers", "form", "list"}));
    EXPECT_TRUE(stored[0].useFreezed && stored[0].usePagination);
}

TEST_F(LibraryTest, TheAddDialogRefusesBadInputAndStaysOpen) {
    // The stored name is lower case while the table tries "USER", so the duplicate check has to
    // ignore case. "Post" goes to a different project and must not block the same name here.
    await(repository().saveModel(definition("a", "user"), project->id));
    await(repository().saveModel(definition("b", "Post"), "another project"));
    struct Case {
        QString name, json, message;
    };
    // In order: a name that is empty once trimmed, a duplicate, JSON cut off after the colon, and
    // JSON that parses but is an array instead of an object. For the last one only the prefix is
    // compared.
    const std::vector<Case> cases = {
        {"   ", R"({"id": 1})", "Error: Model name is required"},
        {"USER", R"({"id": 1})", "Error: A model with this name already exists"},
        {"Item", R"({"id": )", "Error: FormatException"},
        {"Item", R"([1, 2])", "Error: "},
    };
    for (const Case &c : cases) {
        AddModelDialog *dialog = addThroughDialog(c.name, c.json);
        ASSERT_NE(dialog, nullptr) << c.name.toStdString();
        EXPECT_TRUE(snackText(dialog).startsWith(c.message)) << snackText(dialog).toStdString();
        // A refused input stays as it was typed, so the blank name is still three spaces and not
        // its trimmed form.
        EXPECT_EQ(dialog->nameInput()->text(), c.name);
        // The refused dialog has to be gone before the next round opens one, or the rounds would
        // mix.
        dialog->reject();
        QCoreApplication::processEvents();
    }
    // Only the model stored at the start remains: none of the four refused attempts reached the
    // repository.
    EXPECT_EQ(repository().getProjectModels(project->id).size(), 1u);
    // A name used only by another project is free here.
    EXPECT_EQ(addThroughDialog("Post", R"({"id": 1})"), nullptr);
    EXPECT_TRUE(rowTitles().contains("Post|No API Route"));
}

TEST_F(LibraryTest, TwoProjectsNeverSeeEachOthersModels) {
    // Both screens share one context, and so one repository. Only the project id keeps the rows
    // apart.
    ModelManagementScreen other(context(), makeProject("1700000000002"));
    await(repository().saveModel(definition("a", "User"), project->id));
    await(repository().saveModel(definition("b", "Invoice"), "1700000000002"));
    EXPECT_EQ(rowTitles(), QStringList({"User|No API Route"}));
    ASSERT_EQ(other.pane()->rows().size(), 1u);
    EXPECT_EQ(other.pane()->rows()[0]->title(), "Invoice");
}

TEST_F(LibraryTest, SelectingOpensTheEditorSavingKeepsItDeletingFallsBackToThePlaceholder) {
    ModelDefinition d = definition("a", "User");
    d.apiRoute = "/api/users";
    await(repository().saveModel(d, project->id));
    screen->select("a");
    CodeGeneratorScreen *editor = screen->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->routeInput()->text(), "/api/users");

    // Changing the name alone saves nothing visible; the press of the generate button stores it.
    // The row follows after a trip through the repository, hence the wait.
    editor->nameInput()->setText("Customer");
    editor->generateButton()->click();
    ASSERT_TRUE(waitUntil([&] { return rowTitles() == QStringList({"Customer|/api/users"}); }))
        << rowTitles().join(",").toStdString();
    // The save comes back to this screen as a repository change. If that change rebuilt the
    // editor, the pointer would differ and the five fresh outputs would be lost.
    EXPECT_EQ(screen->editor(), editor); // same state, output kept
    EXPECT_EQ(editor->outputs().size(), 5u);
    EXPECT_TRUE(screen->pane()->rows()[0]->isSelected());

    // The argument is the row's index. The click only opens a confirmation, and its text must
    // carry the saved name "Customer", not the first one.
    screen->pane()->deleteButton(0)->click();
    ASSERT_NE(screen->confirmation(), nullptr);
    EXPECT_EQ(screen->confirmation()->message(), "Are you sure you want to delete \"Customer\"?");
    QPushButton *deleteButton = nullptr;
    for (auto *b : screen->confirmation()->findChildren<QPushButton *>())
        if (b->text() == "Delete") deleteButton = b;
    deleteButton->click();
    ASSERT_TRUE(waitUntil([&] { return screen->pane()->rows().empty(); }));
    EXPECT_EQ(screen->editor(), nullptr);
    EXPECT_TRUE(screen->placeholder()->isVisibleTo(screen.get()));
    // The confirmation may disappear later than the row, so it gets its own wait.
    EXPECT_TRUE(waitUntil([&] { return screen->confirmation() == nullptr; }));
}

// A models box that cannot be read (here a value nested deeper than the store
// reads) stops neither the start nor the catalogue: the library alone says
// which box failed and how to look into it.
TEST(LibraryStart, AnUnreadableModelsBoxDisablesOnlyTheLibrary) {
    TempDir documents;
    // The lengths are given explicitly because the bytes contain zeros; without them the text
    // constructor would stop at the first one. With 600 groups of 5, the 5 bytes here and the
    // closing one, the value is 3006 bytes long.
    QByteArray deep("\x00\x00\x00\x00\x00", 5);
    for (int i = 0; i < 600; ++i) deep += QByteArray("\x0a\x01\x00\x00\x00", 5);
    deep += '\0';
    const QByteArray models = rawFrame(deep);
    documents.write("models.pdrl", models);

    std::unique_ptr<AppRuntime> runtime;
    // The start has to succeed although one box is broken, and the next line checks that the
    // projects box is open all the same.
    ASSERT_NO_THROW(runtime = startTestRuntime(documents.path()));
    EXPECT_TRUE(runtime->context().store->isBoxOpen("projects"));
    ModelManagementScreen library(runtime->context(), CodegenFixture::makeProject("1700000000001"));
    // This library is never shown, so plain visibility would be false for all its children.
    // Visibility relative to the library still tells whether the error view is the one in use.
    ASSERT_TRUE(library.errorView()->isVisibleTo(&library));
    const QString shown = library.errorLabel()->text();
    EXPECT_TRUE(shown.contains("the box \"models\" in " + documents.path())) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Run \"pendrel store check models\"")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("nested too deeply")) << shown.toStdString();
    // The file must be unchanged byte for byte: a failed read may not truncate, repair or replace
    // the user's data.
    EXPECT_EQ(documents.read("models.pdrl"), models);
}

TEST_F(LibraryTest, AsAWorkspaceSectionItKeepsTheSectionMargins) {
    // The section is created without a parent, so the test owns it and the smart pointer deletes
    // it.
    std::unique_ptr<QWidget> section(createCodegenSection({context(), project, Environment::Dev}, nullptr));
    section->resize(1000, 700);
    section->show();
    QCoreApplication::processEvents();
    // An unchecked cast: it holds only as long as the section factory returns the management
    // screen itself and not a wrapper around it.
    auto *library = static_cast<ModelManagementScreen *>(section.get());
    const QRect pane(library->pane()->mapTo(section.get(), QPoint(0, 0)), library->pane()->size());
    EXPECT_GT(pane.left(), 0); // not against the workspace's menu
    EXPECT_GT(pane.top(), 0);
    // The bottom of a QRect is its last row, top + height - 1. In a section 700 high a pane
    // touching the lower edge would have bottom 699, so anything below 699 leaves a margin.
    EXPECT_LT(pane.bottom(), section->height() - 1);
}

// In a 1280 x 800 window the generated code gets at least half of the room
// beside the workspace's menu: the list of models makes way for it, and its
// button brings it back.
TEST_F(CodegenWindowTest, TheGeneratedCodeGetsHalfTheWorkspaceAt1280By800) {
    auto project = CodegenFixture::makeProject("1700000000001");
    await(context().projects->addProject(project));
    // The temporary repository lives until the end of the whole statement, so it is still there
    // while the save is awaited.
    await(ModelRepository(*context().store)
              .saveModel(definition("a", "Product", R"({"id": 1, "name": "Lamp"})"), project->id));
    window->router()->go(QStringLiteral("/project/0"));
    auto *workspace = pageAs<ProjectDetailsScreen>();
    ASSERT_NE(workspace, nullptr);
    // The page exists before its project is loaded, so the section is selected only once the
    // project is there.
    ASSERT_TRUE(waitUntil([&] { return workspace->project() != nullptr; }));
    workspace->selectSection("codegen");
    auto *library = qobject_cast<ModelManagementScreen *>(workspace->content()->sectionWidget());
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !library->pane()->rows().empty(); }));
    // A real click instead of select(), to take the user's path. Selecting alone must not collapse
    // the list; only the generation below does.
    QTest::mouseClick(library->pane()->rows()[0], Qt::LeftButton);
    ASSERT_NE(library->editor(), nullptr);
    EXPECT_FALSE(library->pane()->isCollapsed());

    library->editor()->generateButton()->click();
    QCoreApplication::processEvents();
    // The code width is doubled instead of halving the room, to avoid rounding: with 1039 pixels
    // beside the menu, 519 would pass against 1039 / 2, but 2 * 519 = 1038 rightly fails.
    const int besideMenu = window->width() - workspace->leftMenu()->width();
    EXPECT_TRUE(library->pane()->isCollapsed());
    EXPECT_GE(2 * library->editor()->codeView()->width(), besideMenu) << library->editor()->codeView()->width();

    // The same button that hides the list brings it back, and its tooltip then names the opposite
    // action. Events are processed before the widths are read so that the layout has settled.
    QTest::mouseClick(library->pane()->collapseButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(library->pane()->width(), 300);
    EXPECT_EQ(library->pane()->collapseButton()->toolTip(), "Hide models");
    // With the list open the code is still at least as wide as the settings
    // (the settings' two actions stand one under the other for that).
    EXPECT_GE(library->editor()->codeView()->width(), library->editor()->generateButton()->parentWidget()->width());
    library->editor()->generateButton()->click(); // a new generation keeps the list as the user left it
    EXPECT_FALSE(library->pane()->isCollapsed());
}

// Generator ----------------------------------------------------------------

TEST_F(GeneratorTest, TheHintDocumentGivesFiveTabsInOrderAndSavesTheChosenKinds) {
    open(definition("2024-01-01T00:00:00.000000", "User"));
    // The model opens with Freezed on, so one click turns it off. The saved definition below must
    // carry false.
    screen->chip("Freezed")->click(); // off: options take effect at the next generation
    screen->generateButton()->click();
    EXPECT_EQ(tabTitles(screen->codeView()),
              QStringList({"Model", "Repository", "Providers", "Form Widget", "List Widget"}));
    EXPECT_EQ(shownTab(screen->codeView(), 1)->shownLines().size(), 0);     // no route: empty repository
    EXPECT_EQ(shownTab(screen->codeView(), 0)->fileName(), "// user.dart"); // the file it is exported to
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].id, "2024-01-01T00:00:00.000000");
    EXPECT_EQ(saved[0].generatedFiles, QStringList({"model", "repository", "providers", "form", "list"}));
    EXPECT_FALSE(saved[0].useFreezed);
    EXPECT_EQ(saved[0].apiRoute, std::nullopt);
    EXPECT_EQ(saved[0].jsonSchema, json::parse(R"({"id": 1, "name": "Example"})")); // the document goes with it

    // One chip adds two tabs but one saved kind: five tabs become seven ("HTTP Service" and "API
    // Types"), while five kinds become six. Both go before the form, so the order does not depend
    // on when a chip was clicked.
    screen->chip("HTTP Service")->click();
    screen->generateButton()->click();
    EXPECT_EQ(tabTitles(screen->codeView()), QStringList({"Model", "Repository", "Providers", "HTTP Service",
                                                          "API Types", "Form Widget", "List Widget"}));
    EXPECT_EQ(shownTab(screen->codeView(), 3)->fileName(), "// http_service.dart");
    EXPECT_EQ(saved.back().generatedFiles,
              QStringList({"model", "repository", "providers", "http_service", "form", "list"}));
}

TEST_F(GeneratorTest, CopyAllJoinsEveryOutputUnderItsName) {
    open(definition("a", "User"));
    // The four chips start on, so each click turns one off and leaves the model as the only
    // output. The copied text is then exactly one heading line and that output, with nothing after
    // it.
    for (const QString chip : {"Repository", "Providers", "Form", "List"}) screen->chip(chip)->click();
    screen->generateButton()->click();
    screen->codeView()->copyAllButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "// Model\n" + screen->outputs()[0].text);
    EXPECT_EQ(snackText(screen.get()), "Copied all code to clipboard");
}

TEST_F(GeneratorTest, EachTabShowsAndCopiesItsOwnOutputAndKeepsItsScrollPosition) {
    std::string wide = "{";
    // Writes "field0": 0, "field1": 1 and so on up to 79; the condition leaves out the comma
    // before the first field. The closing brace is added when the model is opened.
    for (int i = 0; i < 80; ++i) wide += (i ? ", \"field" : "\"field") + std::to_string(i) + "\": " + std::to_string(i);
    open(definition("a", "ShopItem", (wide + "}").c_str()));
    screen->generateButton()->click();
    GeneratedCodeView *view = screen->codeView();
    QCoreApplication::processEvents();
    const QStringList files = {"shop_item.dart", "shop_item_repository.dart", "shop_item_providers.dart",
                               "shop_item_form.dart", "shop_item_list.dart"};
    ASSERT_EQ(view->tabs()->count(), files.size());
    // Outputs and tabs share their index: tab 1 shows, names and copies output 1. The expected
    // file names also show "ShopItem" turned into shop_item.
    for (int tab = 0; tab < view->tabs()->count(); ++tab) {
        const GeneratedOutput &output = screen->outputs()[tab];
        CodeDisplayWidget *display = shownTab(view, tab);
        EXPECT_EQ(display->code(), output.text) << tab;
        EXPECT_EQ(display->fileName(), "// " + files[tab]);
        view->copyButton()->click();
        EXPECT_EQ(QApplication::clipboard()->text(), output.text) << tab;
        EXPECT_EQ(snackText(screen.get()), "Copied to clipboard");
    }

    QScrollBar *bar = shownTab(view, 0)->verticalScrollBar();
    // A scroll bar clamps its value to its maximum, so with a shorter text the 200 set next would
    // never be reached and the later comparison would mean nothing.
    ASSERT_GT(bar->maximum(), 200); // the model of 80 fields is taller than the view
    // The bar is shared by all tabs, so the view has to store and restore the position per tab.
    // Its value goes 200, then 0 on the list tab, 200 again on the model, and 0 after a new
    // generation.
    bar->setValue(200);
    shownTab(view, 4);
    EXPECT_EQ(bar->value(), 0); // the list widget starts at its top
    shownTab(view, 0);
    EXPECT_EQ(bar->value(), 200); // the model where it was left
    screen->generateButton()->click();
    EXPECT_EQ(view->tabs()->currentIndex(), 0);
    EXPECT_EQ(bar->value(), 0); // new outputs start at their top
}

TEST_F(GeneratorTest, FailuresAreReportedAndLeaveWhatTheTableSays) {
    open(definition("a", "User"));
    screen->generateButton()->click();
    // A copy, because later presses replace the screen's own outputs.
    const auto before = screen->outputs();
    ASSERT_EQ(saved.size(), 1u);

    screen->nameInput()->clear();
    screen->generateButton()->click();
    EXPECT_EQ(snackText(screen.get()), "Please fill in the required fields");
    // The name is put back so that the next refusal can come only from the JSON.
    screen->nameInput()->setText("User");

    setJson(R"({"id": )");
    screen->generateButton()->click();
    EXPECT_TRUE(snackText(screen.get()).startsWith("Error: FormatException")) << snackText(screen.get()).toStdString();
    EXPECT_EQ(screen->outputs().size(), before.size());

    // A key with a leading underscore is named, not a failure.
    setJson(R"({"_meta": {"a": 1}})");
    screen->generateButton()->click();
    EXPECT_TRUE(screen->outputs()[0].text.contains("class $_meta ")) << screen->outputs()[0].text.toStdString();
    // The second save belongs to the underscore document. The empty name and the broken JSON
    // before it saved nothing, or the count would be higher than two.
    ASSERT_EQ(saved.size(), 2u);
    const auto named = screen->outputs();

    // An array is only half a failure: the code tabs change, but the preview data and the saved
    // models stay. Both are compared with their state just before this press.
    const auto previewBefore = screen->previewData();
    setJson("[1, 2]");
    screen->generateButton()->click();
    EXPECT_TRUE(snackText(screen.get()).startsWith("Error: ")) << snackText(screen.get()).toStdString();
    EXPECT_NE(screen->outputs()[0].text, named[0].text); // generated from an empty schema, and shown
    EXPECT_EQ(screen->previewData(), previewBefore);
    EXPECT_EQ(saved.size(), 2u);
}

// The list preview shows records: those of the first array of objects, else
// the document itself (an array of scalars, or an empty one, holds none).
TEST_F(GeneratorTest, PreviewDataFollowsTheFirstArrayOfRecords) {
    struct Case {
        const char *document;
        std::optional<QString> listField;
        json records;
    };
    // The preview repeats the first record three times, so in the first case the record with id 8
    // does not appear. In the second "tags" comes first but holds text, so "posts" is chosen. An
    // empty "posts" gives no list field, and the whole document is repeated instead.
    const std::vector<Case> cases = {
        {R"({"posts": [{"id": 7, "title": "a"}, {"id": 8}], "tags": ["x"]})", "posts",
         json::parse(R"([{"id": 7, "title": "a"}, {"id": 7, "title": "a"}, {"id": 7, "title": "a"}])")},
        {R"({"tags": ["x"], "posts": [{"id": 7}]})", "posts", json::parse(R"([{"id": 7}, {"id": 7}, {"id": 7}])")},
        {R"({"name": "n", "posts": []})", std::nullopt,
         json::parse(R"([{"name": "n", "posts": []}, {"name": "n", "posts": []}, {"name": "n", "posts": []}])")},
        {R"({"id": 1})", std::nullopt, json::parse(R"([{"id": 1}, {"id": 1}, {"id": 1}])")},
        {R"({"tags": ["a", "b"]})", std::nullopt,
         json::parse(R"([{"tags": ["a", "b"]}, {"tags": ["a", "b"]}, {"tags": ["a", "b"]}])")},
    };
    for (const Case &c : cases) {
        open(definition("a", "User", c.document));
        screen->generateButton()->click();
        ASSERT_TRUE(screen->previewData().has_value()) << c.document;
        EXPECT_EQ(screen->listField(), c.listField) << c.document;
        const json &data = *screen->previewData();
        // With a list field the preview data is an object and the records sit under that key;
        // without one the data is itself the array of records.
        EXPECT_EQ(c.listField ? data.at(c.listField->toStdString()) : data, c.records) << c.document;
        screen->togglePreview();
        EXPECT_EQ(screen->previewToggle()->text(), "Show Code");
        EXPECT_EQ(screen->previewView()->records().size(), 3u) << c.document;
    }
}

TEST_F(GeneratorTest, TheListPreviewAddsEditsAndDeletesItsRecords) {
    // "tags" holds text and not objects, so the document itself is the record and appears three
    // times, titled by its name.
    open(definition("a", "Product", R"({"name": "Desk lamp", "in_stock": true, "tags": ["home"]})"));
    PreviewView *preview = listPreview();
    EXPECT_EQ(cardTitles(preview), QStringList({"Desk lamp", "Desk lamp", "Desk lamp"}));

    pushButton(preview->list(), "Add New")->click();
    DynamicForm *form = dialogForm(preview);
    ASSERT_NE(form, nullptr);
    for (const char *path : {"name", "in_stock", "tags"}) EXPECT_NE(form->controller(path), nullptr) << path;
    form->controller("name")->setText("Chair");
    form->controller("tags")->setText("office");
    form->submitButton()->click();
    EXPECT_EQ(snackText(screen.get()), "Item created");
    // The dialog has to be closed before the next one opens, because dialogForm() looks into
    // whichever dialog is open.
    EXPECT_TRUE(waitUntil([&] { return preview->openDialog() == nullptr; }));
    EXPECT_EQ(cardTitles(preview), QStringList({"Desk lamp", "Desk lamp", "Desk lamp", "Chair"}));
    // A new item starts from empty inputs, not from the sample: the untouched switch gives false
    // although the sample says true. The tags field is stored as the typed text "office", not as
    // an array.
    EXPECT_EQ(preview->records().back(), json::parse(R"({"name": "Chair", "in_stock": false, "tags": "office"})"));

    toolButtons(preview->list(), "Edit")[1]->click();
    form = dialogForm(preview);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->controller("name")->text(), "Desk lamp");
    form->controller("name")->setText("Floor lamp");
    form->submitButton()->click();
    EXPECT_EQ(snackText(screen.get()), "Item updated");
    EXPECT_TRUE(waitUntil([&] { return preview->openDialog() == nullptr; }));
    EXPECT_EQ(cardTitles(preview), QStringList({"Desk lamp", "Floor lamp", "Desk lamp", "Chair"}));
    // Editing merges the form into the existing record, so the switch that was not touched keeps
    // its true.
    EXPECT_EQ(preview->records()[1]["in_stock"], true);

    // The first round cancels and must leave all four records. The second confirms and removes
    // only the first card.
    toolButtons(preview->list(), "Delete")[0]->click();
    ASSERT_NE(preview->openDialog(), nullptr);
    pushButton(preview->openDialog(), "Cancel")->click();
    EXPECT_TRUE(waitUntil([&] { return preview->openDialog() == nullptr; }));
    EXPECT_EQ(cardTitles(preview).size(), 4);
    toolButtons(preview->list(), "Delete")[0]->click();
    pushButton(preview->openDialog(), "Delete")->click();
    EXPECT_EQ(snackText(screen.get()), "Item deleted");
    EXPECT_EQ(cardTitles(preview), QStringList({"Floor lamp", "Desk lamp", "Chair"}));

    // The records stay while the user looks at the code and comes back.
    screen->previewToggle()->click();
    screen->previewToggle()->click();
    EXPECT_EQ(cardTitles(screen->previewView()), QStringList({"Floor lamp", "Desk lamp", "Chair"}));
}

// Cards with details are tall: the added one lies below the fold, and is
// scrolled into view.
TEST_F(GeneratorTest, AnAddedItemIsScrolledIntoView) {
    open(definition("a", "Post", R"({"posts": [{"title": "a", "body": "b", "tag": "t", "author": {"name": "Ann"}}]})"));
    PreviewView *preview = listPreview();
    pushButton(preview->list(), "Add New")->click();
    DynamicForm *form = dialogForm(preview);
    ASSERT_NE(form, nullptr);
    // A nested object's field is addressed by its dotted path, so the author's name is reached as
    // "author.name".
    for (const char *path : {"title", "body", "tag", "author.name"}) form->controller(path)->setText("New");
    form->submitButton()->click();
    ASSERT_EQ(preview->records().size(), 4u);
    auto *scroll = preview->list()->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // Polled until true, so the tiles are looked up afresh on each call in case the list replaces
    // its cards. The card is mapped into the viewport, where its position changes with scrolling,
    // and it must fit in completely.
    const auto newCardShown = [&] {
        const QList<ListTile *> tiles = preview->list()->findChildren<ListTile *>();
        if (tiles.size() != 4 || tiles.back()->title() != "New") return false;
        const QRect card(tiles.back()->mapTo(scroll->viewport(), QPoint()), tiles.back()->size());
        return scroll->viewport()->rect().contains(card);
    };
    EXPECT_TRUE(waitUntil(newCardShown));
    // Rules out that the card was visible only because all four fitted without scrolling.
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
}

TEST_F(GeneratorTest, TheListPreviewRefusesAnEmptyItem) {
    struct Case {
        const char *document;
        QString message;
    };
    // The first document has no fields at all; the second has two, but both are submitted empty.
    // Each gets its own message.
    const std::vector<Case> cases = {
        {"{}", "This form has no fields to fill in"},
        {R"({"note": null, "due": null})", "Fill in at least one field"},
    };
    for (const Case &c : cases) {
        open(definition("a", "Note", c.document));
        PreviewView *preview = listPreview();
        pushButton(preview->list(), "Add New")->click();
        DynamicForm *form = dialogForm(preview);
        ASSERT_NE(form, nullptr) << c.document;
        form->submitButton()->click();
        EXPECT_EQ(form->formError(), c.message) << c.document;
        EXPECT_NE(snackText(screen.get()), "Item created");
        ASSERT_NE(preview->openDialog(), nullptr); // still open, for the user to fill in
        EXPECT_EQ(preview->records().size(), 3u);
        // Closed here because the next round replaces the screen this dialog belongs to.
        preview->openDialog()->reject();
        QCoreApplication::processEvents();
    }
}

TEST_F(GeneratorTest, TheItemDialogIsAsTallAsItsFormUpToALimit) {
    // Continues to "a29", giving one record of 30 fields; the closing brackets are added in the
    // loop header below.
    std::string many = R"({"items": [{"a0": 1)";
    for (int i = 1; i < 30; ++i) many += ", \"a" + std::to_string(i) + "\": 1";
    for (const std::string &document : {std::string(R"({"items": [{"sku": "A-1", "qty": 2}]})"), many + "}]}"}) {
        open(definition("a", "Order", document.c_str()));
        screen->generateButton()->click();
        screen->togglePreview();
        screen->previewView()->tabs()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QToolButton *edit = nullptr;
        // The last matching button wins, which makes no difference here because the three cards
        // show the same record.
        for (auto *b : screen->previewView()->findChildren<QToolButton *>())
            if (b->toolTip() == "Edit") edit = b;
        ASSERT_NE(edit, nullptr);
        edit->click();
        QCoreApplication::processEvents();
        auto *scroll = screen->previewView()->openDialog()->findChild<QScrollArea *>();
        const int formHeight = scroll->widget()->sizeHint().height();
        // No empty room under a short form; a long one scrolls.
        EXPECT_LE(scroll->height(), std::min(formHeight, 480) + 4) << document << " form " << formHeight;
        screen->previewView()->openDialog()->reject();
    }
}

// The sample is read out of the editor once per change (when typing pauses,
// or at the press if that comes first): every press sees the text as it is.
TEST_F(GeneratorTest, EveryPressGeneratesFromTheInputAsItIsNow) {
    open(definition("a", "User", R"({"id": 1})"));
    QPlainTextEdit *input = screen->jsonInput();
    // Reads the outputs at each call, so it reflects the latest press and not the state when it
    // was defined.
    const auto modelHas = [&](const char *field) { return screen->outputs()[0].text.contains(field); };
    screen->generateButton()->click();
    ASSERT_TRUE(modelHas("id"));

    input->setFocus();
    input->moveCursor(QTextCursor::End);
    // From the end, one step left puts the cursor between the 1 and the brace, so typing yields
    // {"id": 1, "sku": "x"}, which is valid JSON.
    input->moveCursor(QTextCursor::Left); // before the closing brace
    QTest::keyClicks(input, R"(, "sku": "x")");
    screen->generateButton()->click(); // at once, before typing has paused
    EXPECT_TRUE(modelHas("sku"));

    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier); // undo: the whole typed run goes
    // Waits out the pause after typing, so this press covers the case where the text was already
    // read, while the press after "sku" covered the one where it was not.
    QTest::qWait(400);                                      // typing has paused: the text was read before the press
    ASSERT_FALSE(input->toPlainText().contains("sku"));
    screen->generateButton()->click();
    EXPECT_FALSE(modelHas("sku"));
    EXPECT_EQ(saved.back().jsonSchema, json::parse(R"({"id": 1})"));

    // An empty document counts as a missing required field and gives the same message as an empty
    // name, not a format error.
    input->clear();
    screen->generateButton()->click();
    EXPECT_EQ(snackText(screen.get()), "Please fill in the required fields");
}

TEST_F(GeneratorTest, ThePasteButtonReplacesTheWholeInputOnlyWithText) {
    open(definition("a", "User"));
    QApplication::clipboard()->setText(R"({"sku": "x"})");
    screen->pasteButton()->click();
    EXPECT_EQ(screen->jsonInput()->toPlainText(), R"({"sku": "x"})");
    // With nothing on the clipboard the paste must not wipe the input, so the text from the first
    // paste stays.
    QApplication::clipboard()->clear();
    screen->pasteButton()->click();
    EXPECT_EQ(screen->jsonInput()->toPlainText(), R"({"sku": "x"})");

    // With a long document, the button stays clear of the input's scroll bar.
    QStringList lines;
    for (int i = 0; i < 200; ++i) lines << QString::number(i);
    setJson("[\n" + lines.join(",\n") + "\n]");
    QCoreApplication::processEvents();
    QScrollBar *bar = screen->jsonInput()->verticalScrollBar();
    // A hidden bar could make the overlap check pass for no reason. The 202 lines are there to
    // force it into view.
    ASSERT_TRUE(bar->isVisible());
    // The bar and the button have different parents, so both are mapped to the screen's
    // coordinates before they are compared.
    const QRect barRect(bar->mapTo(screen.get(), QPoint(0, 0)), bar->size());
    const QRect buttonRect(screen->pasteButton()->mapTo(screen.get(), QPoint(0, 0)), screen->pasteButton()->size());
    EXPECT_FALSE(barRect.intersects(buttonRect));
}

TEST(CodeDisplayTest, TheScrollHandlesDragAndPageAndLeaveTheSelectionAlone) {
    QString code;
    for (int i = 0; i < 400; ++i)
        code += QStringLiteral("final value%1 = %1; // a line long enough to scroll sideways too\n").arg(i);
    CodeDisplayWidget display(code, "// model.dart");
    display.resize(400, 300);
    display.show();
    QCoreApplication::processEvents();
    QWidget *view = display.viewport();
    QScrollBar *vertical = display.verticalScrollBar();
    ASSERT_GT(vertical->maximum(), 0);
    // The scroll handles react to mouse events inside the viewport, so all positions below are
    // viewport coordinates.
    const int edge = view->width() - 5; // inside the strip of the vertical handle

    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(edge, view->height() - 40)); // beside the handle: a page
    // The view starts at 0, so a click on the track moves it by exactly one page step.
    EXPECT_EQ(vertical->value(), vertical->pageStep());
    EXPECT_TRUE(display.selectedText().isEmpty());

    // Back to the top, so that the handle lies under y = 10 and the press grabs it instead of
    // paging.
    vertical->setValue(0);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(edge, 10)); // on the handle at the top
    QTest::mouseMove(view, QPoint(edge, view->height() / 2));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(edge, view->height() / 2));
    // Dragging to half the height should land near the middle, but the exact value depends on the
    // handle's size and where it was grabbed. With a maximum of 300, anything from 101 to 199
    // passes.
    EXPECT_GT(vertical->value(), vertical->maximum() / 3);
    EXPECT_LT(vertical->value(), vertical->maximum() * 2 / 3);
    EXPECT_TRUE(display.selectedText().isEmpty());

    QScrollBar *horizontal = display.horizontalScrollBar();
    ASSERT_GT(horizontal->maximum(), 0);
    // Near the bottom edge for the horizontal handle, and 20 pixels in from the right to stay away
    // from the vertical one.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() - 20, view->height() - 5)); // right of the handle
    EXPECT_GT(horizontal->value(), 0);
}

TEST(CodeDisplayTest, ShowsTheCodeWithoutOuterBlankLinesAndSelectsItUnchanged) {
    CodeDisplayWidget display("\n\nclass A {\n\n  int x = 1; // \"q\"\n}\n\n", "// model.dart");
    display.resize(600, 300);
    display.show();
    // The blank lines around the code go, the one inside stays: the class line, the empty line,
    // the field and the closing brace make four.
    EXPECT_EQ(display.shownLines().size(), 4);
    display.selectAll();
    // The selection must return the code as it was given, with its indentation, quotes and inner
    // blank line, since this is also what the copy shortcut puts on the clipboard.
    EXPECT_EQ(display.selectedText(), "class A {\n\n  int x = 1; // \"q\"\n}");
    QTest::keyClick(&display, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), display.selectedText());
}
