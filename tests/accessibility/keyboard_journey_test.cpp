// The whole journey with the keyboard alone: Tab and Shift+Tab to move,
// Space to press, typing into fields, Escape to leave a dialog. Each stop is
// found by its accessible name, as a screen reader user hears it.
#include "main_window.h"
#include "app_runtime.h"
#include "kit/expansion_tile.h"
#include "kit/router.h"
#include "pipeline/pipeline_fixture.h"
#include "providers/projects_provider.h"
#include "screens/codegen/code_display_widget.h"
#include "screens/codegen/model_management_screen.h"
#include "screens/generate_code_section/generate_code_section.h"
#include "kit/busy_button.h"
#include "kit/list_tile.h"
#include "screens/project_details/project_details_screen.h"
#include "screens/project_details/widgets/project_details_left_menu.h"
#include "screens/widget_preview_screen/widget_preview_screen.h"
#include "screens/widget_preview_screen/widgets/example_row.h"
#include "support/memory_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/screen_fixture.h"
#include "widgets/deployment_form.h"
#include "widgets/generate_code_header.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Gives an empty string for a null widget or one without an accessibility interface, so callers
// can pass the focused widget unchecked.
QString nameOf(QWidget *widget) {
    QAccessibleInterface *node = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return node ? node->text(QAccessible::Name) : QString();
}

// Drives a real MainWindow through key events sent to whichever widget has the focus. The tests
// move with tabTo, act with press and type, and then check the state of the screens directly.
class KeyboardJourney : public PipelineFixture {
protected:
    void SetUp() override {
        // The credential and preference stores live in memory, so a run leaves nothing behind in
        // the user's own.
        runtime =
            std::make_unique<AppRuntime>(settings(), AppRuntime::Stores{std::make_unique<MemoryCredentialStore>(),
                                                                        std::make_unique<MemoryPreferencesStore>()});
        await(runtime->initialize());
        // Set before the window is built from this context. The runtime holds just a pointer, so
        // the picker must outlive its use.
        runtime->context().platform.filePicker = &picker;
        window = std::make_unique<MainWindow>(runtime->context());
        // Without animations, a page change does not leave the test tabbing through a transition.
        window->router()->setAnimationsEnabled(false);
        window->resize(1280, 800);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QWidget *focused() const { return QApplication::focusWidget(); }
    QString location() const { return window->router()->location(); }

    // Tab until the focus is on what `wanted` accepts; the names passed on
    // the way are kept in `passed`.
    template <typename Wanted>
    QWidget *tabTo(const QString &what, Wanted wanted) {
        // Starts afresh for each search, so a failure lists the stops of this search alone.
        passed.clear();
        // The limit ends the search when Tab goes round in a circle without meeting the wanted
        // widget.
        for (int step = 0; step < 300; ++step) {
            // Pages that were replaced go, as they would in the event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            // With no widget focused, the key goes to the window, which lets Tab find a first
            // stop.
            QTest::keyClick(focused() ? focused() : window.get(), Qt::Key_Tab);
            QWidget *now = focused();
            // Tested after the key press, so the widget that had the focus at the start is
            // accepted only if Tab comes round to it again.
            if (now && wanted(now)) return now;
            passed << nameOf(now);
        }
        // ASSERT macros need a void function; this one returns a widget, so it records the failure
        // and returns null for the caller to assert on.
        ADD_FAILURE() << "Tab never reached " << what.toStdString() << "; it passed "
                      << passed.join(" | ").toStdString();
        return nullptr;
    }
    QWidget *tabTo(const QString &name) {
        return tabTo(name, [&](QWidget *w) { return nameOf(w) == name; });
    }
    void press() { QTest::keyClick(focused(), Qt::Key_Space); }
    // What the window manager does when a dialog opens or closes (the
    // offscreen platform has none). The platform's news of a closed window
    // lands first, or it would take the activation back.
    void activate(QWidget *target) {
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(target);
        ASSERT_TRUE(QTest::qWaitForWindowActive(target));
    }
    void type(const QString &text) { QTest::keyClicks(focused(), text); }

    template <typename T>
    T *find() const {
        // Searches the current page alone, so a widget of the same type on another page is not
        // picked up.
        return window->router()->currentPage()->findChild<T *>();
    }

    // Members are destroyed in reverse order: the window goes before the runtime whose context it
    // was given, and the picker goes last because the runtime points to it.
    ScriptedFilePicker picker;
    std::unique_ptr<AppRuntime> runtime;
    std::unique_ptr<MainWindow> window;
    QStringList passed;
};

QString writePng(TempDir &dir, const QString &name) {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.file(name);
    image.save(path);
    return path;
}

} // namespace

TEST_F(KeyboardJourney, FromTheDashboardToTheGalleryWithTheKeyboardAlone) {
    tools.setEnv("STUB_FVM_SLEEP", QStringLiteral("1"));
    // The answers are listed in the order in which the pickers are pressed below: project folder,
    // production icon, development icon.
    picker.answers = {folder, writePng(work, QStringLiteral("prod.png")), writePng(work, QStringLiteral("dev.png"))};

    // Dashboard: the floating button opens the create screen.
    ASSERT_TRUE(tabTo(QStringLiteral("Create New Project")));
    press();
    ASSERT_EQ(location(), QStringLiteral("/create"));

    // Create project: the fields and pickers in reading order, then submit.
    ASSERT_TRUE(tabTo(QStringLiteral("Project Name")));
    type(QStringLiteral("Shop"));
    // A single Tab instead of tabTo, here and in the loop below, so that the order of the form's
    // fields is checked as well.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(nameOf(focused()), QStringLiteral("Bundle ID"));
    type(QStringLiteral("com.acme.shop"));
    for (const char *picker : {"Choose Project Path", "Choose Production Icon", "Choose Development Icon"}) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        ASSERT_EQ(nameOf(focused()), QString::fromUtf8(picker));
        press();
        // Lets the picker's answer arrive before the focus moves on.
        QCoreApplication::processEvents();
    }
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(nameOf(focused()), QStringLiteral("Create Project"));
    // One step back and one forward again shows that Shift+Tab reverses the order, and leaves the
    // focus on the submit button for press().
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(nameOf(focused()), QStringLiteral("Choose Development Icon"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    press();
    // Creating the project takes a while; the route changes when it is done.
    ASSERT_TRUE(waitUntil([&] { return location() == QStringLiteral("/project/0"); })) << location().toStdString();
    auto *workspace = qobject_cast<ProjectDetailsScreen *>(window->router()->currentPage());
    ASSERT_TRUE(workspace);
    ASSERT_TRUE(waitUntil([&] { return workspace->project() != nullptr; }));
    EXPECT_EQ(workspace->project()->name, QStringLiteral("Shop"));

    // Workspace sections from the menu.
    for (const char *entry : {"Firebase Config", "Firebase Auth", "Ad Mob", "Push Notifications"}) {
        ASSERT_TRUE(tabTo(QString::fromUtf8(entry)));
        press();
        EXPECT_EQ(workspace->leftMenu()->entry(QString::fromUtf8(entry))->isSelected(), true) << entry;
    }

    // Generate Code, then Stop while it runs.
    QWidget *menuGenerate = tabTo(QStringLiteral("Generate Code"));
    ASSERT_TRUE(menuGenerate);
    press();
    ASSERT_EQ(workspace->selectedSection(), QStringLiteral("generate_code"));
    auto *section = find<GenerateCodeSection>();
    ASSERT_TRUE(section);
    ASSERT_TRUE(
        tabTo(QStringLiteral("Generate Code"), [&](QWidget *w) { return w == section->header()->generateButton(); }));
    press();
    // Checked without waiting: the section must count as generating as soon as the key press
    // returns, or there would be nothing to stop.
    ASSERT_TRUE(section->isGenerating());
    ASSERT_TRUE(tabTo(QStringLiteral("Stop")));
    press();
    ASSERT_TRUE(waitUntil([&] { return !section->isGenerating(); }));

    // The deployment form: a section opened, its first field typed into.
    ASSERT_TRUE(tabTo(QStringLiteral("Deployment")));
    press();
    ASSERT_EQ(workspace->selectedSection(), QStringLiteral("deployment"));
    ASSERT_TRUE(waitUntil([&] { return find<DeploymentForm>() != nullptr; }));
    auto *basic = qobject_cast<ExpansionTile *>(tabTo(QStringLiteral("Basic Configuration")));
    ASSERT_TRUE(basic);
    // Space toggles the tile, so pressing it when it is already open would close it.
    if (!basic->isExpanded()) press();
    ASSERT_TRUE(basic->isExpanded());
    QTest::keyClick(focused(), Qt::Key_Tab);
    auto *field = qobject_cast<QLineEdit *>(focused());
    ASSERT_TRUE(field) << nameOf(focused()).toStdString();
    type(QStringLiteral("x"));
    // Compares just the end, since the field may already hold text.
    EXPECT_TRUE(field->text().endsWith(u'x'));

    // The code generator: a model added through its dialog, its code
    // generated; Escape leaves a dialog.
    ASSERT_TRUE(tabTo(QStringLiteral("Codegen")));
    press();
    auto *codegen = find<ModelManagementScreen>();
    ASSERT_TRUE(codegen);
    ASSERT_TRUE(tabTo(QStringLiteral("Add Model")));
    press();
    ASSERT_TRUE(waitUntil([&] { return codegen->addDialog() && codegen->addDialog()->isVisible(); }));
    // Key events go to the focused widget, so the dialog has to be active before Escape is sent,
    // and the main window again once it has closed.
    activate(codegen->addDialog());
    QTest::keyClick(focused(), Qt::Key_Escape);
    // Accepts a dialog that is gone as well as one that is hidden, whichever comes first.
    ASSERT_TRUE(waitUntil([&] { return !codegen->addDialog() || !codegen->addDialog()->isVisible(); }));
    activate(window.get());
    ASSERT_TRUE(tabTo(QStringLiteral("Add Model")));
    press();
    ASSERT_TRUE(waitUntil([&] { return codegen->addDialog() && codegen->addDialog()->isVisible(); }));
    activate(codegen->addDialog());
    ASSERT_TRUE(tabTo(QStringLiteral("Model Name *")));
    type(QStringLiteral("User"));
    ASSERT_TRUE(tabTo(QStringLiteral("JSON Schema *")));
    type(QStringLiteral("{\"id\": 1, \"name\": \"Ann\"}"));
    ASSERT_TRUE(tabTo(QStringLiteral("Add")));
    press();
    // After a successful add the dialog must be gone altogether, not just hidden as the Escape
    // check allows.
    ASSERT_TRUE(waitUntil([&] { return !codegen->addDialog(); }));
    activate(window.get());
    // The new model's editor may already be open; if not, its row is pressed. The row's name is
    // matched by its start, as more text may follow the model name.
    if (!codegen->editor()) {
        ASSERT_TRUE(
            tabTo(QStringLiteral("User"), [](QWidget *w) { return nameOf(w).startsWith(QStringLiteral("User")); }));
        press();
    }
    ASSERT_TRUE(waitUntil([&] { return codegen->editor() != nullptr; }));
    // The name alone could match another control, so the button must also lie inside the editor.
    ASSERT_TRUE(tabTo(QStringLiteral("Generate Code"), [&](QWidget *w) {
        return codegen->editor()->isAncestorOf(w) && nameOf(w) == QStringLiteral("Generate Code");
    }));
    press();
    ASSERT_TRUE(waitUntil([&] { return codegen->editor()->findChild<CodeDisplayWidget *>() != nullptr; }));

    // The gallery: a component chosen from the list.
    ASSERT_TRUE(tabTo(QStringLiteral("Widgets")));
    press();
    auto *gallery = find<WidgetPreviewScreen>();
    ASSERT_TRUE(gallery);
    const WidgetExample *first = gallery->selectedExample();
    // Looks for a row other than the selected one, so that the press has to change the selection
    // for the last check to hold.
    auto *row = qobject_cast<ExampleRow *>(tabTo(QStringLiteral("a gallery entry"), [&](QWidget *w) {
        auto *entry = qobject_cast<ExampleRow *>(w);
        return entry && &entry->example() != first;
    }));
    ASSERT_TRUE(row);
    press();
    EXPECT_EQ(gallery->selectedExample(), &row->example());
}
