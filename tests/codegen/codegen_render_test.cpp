/*
 * Walks the code generator section through its states and saves a picture of each one for a person
 * to look at; it does not compare the pictures with anything. The whole walk runs once in the
 * light theme and once in the dark, each time with a fresh project and screen. The steps build on
 * each other: models are added before one is selected, code is generated before the tabs and
 * previews are shown, and each dialog is closed before the next is opened.
 */
#include "codegen/codegen_test_fixture.h"
#include "kit/filter_chip.h"
#include "screens/codegen/add_model_dialog.h"
#include "screens/codegen/code_generator_screen.h"
#include "screens/codegen/generated_code_view.h"
#include "screens/codegen/model_management_screen.h"
#include "screens/codegen/models_pane.h"
#include "screens/codegen/preview_view.h"
#include "theme/app_theme.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using json = nlohmann::ordered_json;

namespace {

struct CodegenRenderTest : CodegenFixture {};

// Hidden buttons are passed over, because pages that are not showing can hold buttons with the
// same tip. Returns null when none matches, which the caller uses to look for another kind of
// button.
QToolButton *buttonWithTip(QWidget *root, const QString &toolTip) {
    for (auto *button : root->findChildren<QToolButton *>())
        if (button->toolTip() == toolTip && button->isVisible()) return button;
    return nullptr;
}

// Renders the library empty and with models, the editor before and after
// generation with each output tab, both preview tabs and every dialog of
// the section, in both themes, into $PENDREL_RENDER_DIR (when set), for
// looking at them.
TEST_F(CodegenRenderTest, RendersTheSectionAndItsDialogs) {
    const QString dir = qEnvironmentVariable("PENDREL_RENDER_DIR");
    // Without a target folder the test counts as skipped, not as passed, and no window is opened.
    if (dir.isEmpty()) GTEST_SKIP() << "set PENDREL_RENDER_DIR to render";
    QDir().mkpath(dir);
    // Nested objects, a list of objects and a list of strings, so that the generated code and the
    // previews have more than flat fields to show.
    const json post = json::parse(R"({"id": 1, "title": "Hello", "published": true, "rating": 4.5,
        "author": {"name": "Ann", "email": "ann@example.com"},
        "comments": [{"id": 3, "body": "Nice", "likes": 2, "author": {"name": "Bo"}}], "tags": ["a", "b"]})");
    for (const bool dark : {false, true}) {
        // Applied before the screen is built, so its widgets are created under the theme they are
        // pictured in.
        AppTheme::apply(*qApp, dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        const auto save = [&](QWidget *widget, const QString &state) {
            // Keeps the event loop running for 300 ms, so pending layout and painting are done
            // before the grab. A state "library_empty" in the light theme ends up in
            // codegen_library_empty_light.png.
            QTest::qWait(300);
            widget->grab().save(QStringLiteral("%1/codegen_%2_%3.png").arg(dir, state, theme));
        };
        // A project of its own for each theme; with a shared one, the second pass would find the
        // models of the first and have no empty library to show.
        const ProjectPtr shop = makeProject(QStringLiteral("render-") + theme);
        ModelManagementScreen screen(context(), shop);
        screen.resize(1280, 800);
        screen.show();
        save(&screen, "library_empty");

        screen.openAddDialog();
        screen.addDialog()->nameInput()->setText(QStringLiteral("Post"));
        screen.addDialog()->routeInput()->setText(QStringLiteral("/api/posts"));
        screen.addDialog()->jsonInput()->setPlainText(QString::fromStdString(post.dump(2)));
        save(screen.addDialog(), "add_dialog");
        await(screen.addDialog()->add());
        // The second model skips the dialog and goes straight to the repository, so the pane has
        // to pick up the change by itself. That is why the row count is waited for below.
        await(repository().saveModel({"b", "Comment", std::nullopt, json::parse(R"({"id": 1})"), true, true, {}},
                                     shop->id));
        ASSERT_TRUE(waitUntil([&] { return screen.pane()->rows().size() == 2; }));
        save(&screen, "library_models");

        screen.confirmDelete(repository().getProjectModels(shop->id).back());
        save(screen.confirmation(), "delete_model_dialog");
        // Cancelled after the picture, so both models are still there for the steps that follow.
        screen.confirmation()->reject();

        screen.select(repository().getProjectModels(shop->id).front().id);
        save(&screen, "before_generation");
        CodeGeneratorScreen *editor = screen.editor();
        // Chosen before generating, so that the output includes the service.
        editor->chip(QStringLiteral("HTTP Service"))->click();
        editor->generateButton()->click();
        QTabBar *tabs = editor->codeView()->tabs();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // The index keeps the files in tab order, and the tab's text is made fit for a file
            // name: a tab 0 called "My Code" would give "tab0_my_code".
            save(&screen, QStringLiteral("tab%1_").arg(tab) + tabs->tabText(tab).toLower().replace(u' ', u'_'));
        }
        editor->togglePreview();
        save(&screen, "form_preview");
        PreviewView *preview = editor->previewView();
        preview->tabs()->setCurrentIndex(1);
        save(&screen, "list_preview");
        for (const auto &[tip, state] : {std::pair{"Add New", "create_item_dialog"},
                                         {"Edit", "edit_item_dialog"},
                                         {"Delete", "delete_item_dialog"}}) {
            // The tip is first looked up as the tooltip of a tool button and, failing that, as the
            // text of a visible push button. Only the first match is clicked, so at most one
            // dialog opens.
            if (QToolButton *button = buttonWithTip(preview, QString::fromLatin1(tip)))
                button->click();
            else
                for (auto *b : preview->findChildren<QPushButton *>())
                    if (b->text() == QLatin1String(tip) && b->isVisible()) {
                        b->click();
                        break;
                    }
            // Stops the test if the click opened nothing, since the next two lines use the dialog.
            ASSERT_NE(preview->openDialog(), nullptr) << tip;
            save(preview->openDialog(), QString::fromLatin1(state));
            // Closed without changing the items, so the next turn starts from the same list.
            preview->openDialog()->reject();
        }
    }
}

} // namespace
