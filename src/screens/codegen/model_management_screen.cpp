/*
 * Manages a project's model library and the edit, add, delete and export flows around it. m_models
 * reports changes, and refresh derives from it what is shown: the error view, or the list and the
 * editor for m_selectedId. Saves and deletions go to the repository and leave the list alone; it
 * is rebuilt when m_models emits changed. An export runs from plan to folder choice to
 * writeProject, with an overwrite question in between when files of the plan already exist.
 */
#include "screens/codegen/model_management_screen.h"

#include "base/errors.h"
#include "kit/icon_label.h"
#include "kit/kit.h"
#include "kit/snack_bar_host.h"
#include "kit/styled_dialog.h"
#include "kit/user_action.h"
#include "platform/file_picker.h"
#include "repositories/project_models.h"
#include "screens/codegen/add_model_dialog.h"
#include "screens/codegen/code_generator_screen.h"
#include "screens/codegen/models_pane.h"
#include "screens/project_details/section_context.h"
#include "screens/project_details/section_page.h"
#include "services/app_context.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kListedFiles = 8; // files named in the overwrite question
}

// Initialization follows the header's declaration order: m_models needs both m_project and
// m_repository, so those must stay declared before it.
ModelManagementScreen::ModelManagementScreen(AppContext &context, ProjectPtr project, QWidget *parent)
    : QWidget(parent), m_context(context), m_project(std::move(project)), m_repository(*context.store),
      m_models(m_repository.watchProjectModels(m_project->id, this)), m_states(new QStackedWidget),
      m_pane(new ModelsPane), m_right(new QStackedWidget) {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_states);

    m_errorView = new QWidget;
    auto *errorColumn = new QVBoxLayout(m_errorView);
    errorColumn->addStretch(1);
    errorColumn->addWidget(new IconLabel(QStringLiteral("error_outline"), 48, &ThemeColors::error), 0, Qt::AlignCenter);
    m_errorLabel = Kit::label(QString());
    Kit::setTextTone(m_errorLabel, Kit::TextTone::Error);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_errorLabel);
    auto *retryButton = Kit::button(QStringLiteral("Retry"), Kit::ButtonKind::Primary);
    connect(retryButton, &QPushButton::clicked, this, &ModelManagementScreen::retry);
    errorColumn->addWidget(retryButton, 0, Qt::AlignCenter);
    errorColumn->addStretch(1);
    // Becomes page 0 of m_states; the library added below becomes page 1, the index refresh
    // switches to, so this order matters.
    m_states->addWidget(m_errorView);

    auto *library = new QWidget;
    auto *row = new QHBoxLayout(library);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ThemeMetrics::padding);
    row->addWidget(m_pane);
    m_placeholder = Kit::label(QStringLiteral("Select or add a model to start"), Kit::TextRole::Muted);
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_right->addWidget(m_placeholder);
    row->addWidget(m_right, 1);
    m_states->addWidget(library);

    connect(m_pane, &ModelsPane::addRequested, this, &ModelManagementScreen::openAddDialog);
    connect(m_pane, &ModelsPane::selected, this, &ModelManagementScreen::select);
    connect(m_pane, &ModelsPane::deleteRequested, this, &ModelManagementScreen::confirmDelete);
    connect(m_pane, &ModelsPane::generateProjectRequested, this, &ModelManagementScreen::generateProject);
    connect(m_models, &ProjectModels::changed, this, &ModelManagementScreen::refresh);
    // The changed signal only covers later changes, so the current state is drawn here once.
    refresh();
}

void ModelManagementScreen::retry() { m_models->retry(); }

void ModelManagementScreen::refresh() {
    if (m_models->hasError()) {
        try {
            // An exception_ptr gives access to its message only by being rethrown and caught.
            std::rethrow_exception(m_models->error());
        } catch (const std::exception &error) {
            m_errorLabel->setText(QStringLiteral("Error: ") + errorText(error));
        }
        m_states->setCurrentWidget(m_errorView);
        // Returning here leaves the list and any open editor untouched behind the error page, so
        // the editor can be shown again after a retry.
        return;
    }
    m_states->setCurrentIndex(1);
    m_pane->setModels(m_models->models(), m_selectedId);
    const ModelDefinition *selected = m_selectedId.isEmpty() ? nullptr : m_models->find(m_selectedId);
    if (!selected) { // nothing selected, or the selected model was deleted
        // Deleting through the QPointer leaves m_editor null, and deleting null does nothing, so
        // this works with or without an open editor.
        delete m_editor;
        m_right->setCurrentWidget(m_placeholder);
        // An opened output may have collapsed the pane; without an editor the user needs the list
        // back.
        m_pane->setCollapsed(false);
        return;
    }
    if (m_editor && m_editor->modelId() == m_selectedId) return; // a save keeps the editor's state
    delete m_editor;
    // The definition moves into save, whose by-value parameter lives in the coroutine frame past
    // the callback's return.
    m_editor = new CodeGeneratorScreen(*selected, [this](ModelDefinition definition) { save(std::move(definition)); });
    // The generated code takes the list's room; the list's button brings it back.
    connect(m_editor, &CodeGeneratorScreen::outputOpened, m_pane, [pane = m_pane] { pane->setCollapsed(true); });
    m_right->addWidget(m_editor);
    m_right->setCurrentWidget(m_editor);
}

void ModelManagementScreen::select(const QString &id) {
    m_selectedId = id;
    refresh();
}

QCoro::Task<void> ModelManagementScreen::save(ModelDefinition definition) {
    // A copy in the coroutine frame stays valid while suspended, whatever happens to the screen's
    // member.
    const ModelRepository repository = m_repository;
    co_await UserAction::run(this, repository.saveModel(std::move(definition), m_project->id),
                             QStringLiteral("Error: "));
}

void ModelManagementScreen::openAddDialog() {
    auto *dialog = new AddModelDialog(m_repository, m_project->id, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_addDialog = dialog;
    dialog->open();
}

void ModelManagementScreen::confirmDelete(const ModelDefinition &model) {
    auto *dialog = new StyledDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(QStringLiteral("Delete Model"));
    dialog->setMessage(QStringLiteral("Are you sure you want to delete \"%1\"?").arg(model.name));
    dialog->addAction(QStringLiteral("Cancel"), Kit::ButtonKind::Text);
    // deleteModel accepts the dialog itself after the awaited request. The id is copied because
    // the model reference may not outlive this call.
    dialog->addAction(
        QStringLiteral("Delete"), Kit::ButtonKind::Danger, [this, id = model.id] { deleteModel(id); }, false);
    m_confirmation = dialog;
    dialog->open();
}

QCoro::Task<void> ModelManagementScreen::deleteModel(QString id) {
    const ModelRepository repository = m_repository;
    // Remembered before suspending, as m_confirmation may name another dialog afterwards; the
    // QPointer turns null if this one is closed and deleted during the wait.
    const QPointer<StyledDialog> dialog = m_confirmation;
    co_await UserAction::run(this, repository.deleteModel(id), QStringLiteral("Error: "));
    if (dialog) dialog->accept();
}

QCoro::Task<void> ModelManagementScreen::generateProject() {
    ProjectExporter::Plan plan;
    try {
        // Planned before asking for a folder, so a failure to plan is reported without opening the
        // picker.
        plan = ProjectExporter::plan(m_models->models());
    } catch (...) {
        UserAction::show(this, std::current_exception(), QStringLiteral("Error: "));
        co_return;
    }
    const auto folder = co_await UserAction::result(
        this,
        [&] {
            return m_context.platform.filePicker->pickDirectory(
                QStringLiteral("Choose a folder for the generated code"));
        },
        QStringLiteral("Error: "));
    // The outer optional is empty when the action gave no result, the inner one when no folder was
    // chosen; either ends the export here.
    if (!folder || !*folder) co_return;
    const QStringList existing = ProjectExporter::existingFiles(**folder, plan);
    if (existing.isEmpty())
        writeProject(**folder, plan);
    else
        confirmOverwrite(**folder, std::move(plan), existing);
}

void ModelManagementScreen::confirmOverwrite(QString folder, ProjectExporter::Plan plan, QStringList existing) {
    // With 11 existing files the first 8 are listed, then "and 3 more"; with exactly 8 all are
    // listed and no such line follows.
    QStringList shown = existing.mid(0, kListedFiles);
    if (existing.size() > kListedFiles) shown << QStringLiteral("and %1 more").arg(existing.size() - kListedFiles);
    auto *dialog = new StyledDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(QStringLiteral("Replace Files?"));
    dialog->setMessage(QStringLiteral("%1 already holds %2 of these files:\n%3\nReplace them?")
                           .arg(QDir::toNativeSeparators(folder))
                           .arg(existing.size())
                           .arg(shown.join(u'\n')));
    dialog->addAction(QStringLiteral("Cancel"), Kit::ButtonKind::Text);
    // folder and plan are copied into the action, which runs after this function has returned and
    // its parameters are gone.
    dialog->addAction(QStringLiteral("Replace"), Kit::ButtonKind::Danger,
                      [this, folder, plan] { writeProject(folder, plan); });
    m_confirmation = dialog;
    dialog->open();
}

void ModelManagementScreen::writeProject(const QString &folder, const ProjectExporter::Plan &plan) {
    SnackBarHost *snackBars = SnackBarHost::of(this);
    try {
        const QStringList written = ProjectExporter::write(folder, plan);
        QString message =
            QStringLiteral("Wrote %1 files to %2").arg(written.size()).arg(QDir::toNativeSeparators(folder));
        if (!plan.skipped.isEmpty())
            message += QStringLiteral(" (skipped: %1)").arg(plan.skipped.join(QStringLiteral("; ")));
        snackBars->showMessage(message, SnackBarHost::Kind::Success);
    } catch (const std::exception &error) {
        snackBars->showMessage(QStringLiteral("Error: ") + errorText(error), SnackBarHost::Kind::Error);
    }
}

// The constructor installs the outer layout with zero margins, so layout() is not null here and
// the section's margins replace them.
QWidget *createCodegenSection(const SectionContext &section, QWidget *parent) {
    auto *screen = new ModelManagementScreen(section.app, section.project, parent);
    screen->layout()->setContentsMargins(sectionMargins());
    return screen;
}
