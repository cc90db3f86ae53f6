/*
 * Loads one project by its store key and runs the workspace around it until the screen is left.
 * m_pages holds the spinner, the message page and, after a successful load, the workspace. Clicks
 * in the menu and the tabs change m_section or m_environment and then go through refresh(), which
 * brings the widgets in line with both. A removal seen in the catalogue and a deletion made here
 * both end in leave(), and m_deleting keeps the first from reporting the second.
 */
#include "screens/project_details/project_details_screen.h"

#include "base/console.h"
#include "base/errors.h"
#include "kit/circular_spinner.h"
#include "kit/kit.h"
#include "kit/router.h"
#include "kit/snack_bar_host.h"
#include "kit/styled_dialog.h"
#include "kit/user_action.h"
#include "providers/projects_provider.h"
#include "screens/project_details/section_table.h"
#include "screens/project_details/widgets/project_details_app_bar.h"
#include "screens/project_details/widgets/project_details_content.h"
#include "screens/project_details/widgets/project_details_environment_tabs.h"
#include "screens/project_details/widgets/project_details_left_menu.h"
#include "services/app_context.h"
#include "services/connection_check.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Indexes into m_pages, in the order in which the constructor adds the pages. The workspace is
// added later, at MessagePage + 1, which is 2.
enum Page { LoadingPage, MessagePage };

} // namespace

ProjectDetailsScreen::ProjectDetailsScreen(AppContext &context, int storeKey, QWidget *parent)
    : QWidget(parent), m_context(context), m_pages(new QStackedWidget) {
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    m_pages->addWidget(Kit::centred(new CircularSpinner));
    auto *message = Kit::label(QString());
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    // showMessage() and message() find the label by this name, so all three places must agree.
    message->setObjectName(QStringLiteral("message"));
    m_pages->addWidget(Kit::centred(message));
    // Comes last because load() starts running within this call and its outcomes need the pages
    // above.
    load(storeKey);
}

QCoro::Task<void> ProjectDetailsScreen::load(int storeKey) {
    UserAction::Outcome<ProjectPtr> loaded =
        co_await UserAction::settle(this, projectProvider(*m_context.store, storeKey));
    if (loaded.ownerGone) co_return;
    // Failure is handled first, because the lines below dereference loaded.value.
    if (loaded.failed()) co_return showMessage(QStringLiteral("Error: ") + loaded.errorText(), true);
    // Two levels are at play: the read succeeded, so there is a value, but the ProjectPtr inside
    // it is null when nothing is stored under the key.
    if (!*loaded.value) co_return showMessage(QStringLiteral("Project not found"), false);
    m_project = std::move(*loaded.value);
    m_pages->addWidget(buildWorkspace());
    m_pages->setCurrentIndex(MessagePage + 1);
    refresh();
    // Connected only now, since leaveIfRemoved() dereferences m_project.
    connect(m_context.projects, &Projects::stateChanged, this, &ProjectDetailsScreen::leaveIfRemoved);
}

void ProjectDetailsScreen::leaveIfRemoved() {
    const Projects &projects = *m_context.projects;
    // Only a loaded list can prove a removal, so in any other state the screen stays. A deletion
    // under way here is reported by deleteProject() instead.
    if (m_deleting || projects.status() != Projects::Status::Data || !projects.list()) return;
    const ProjectList list = projects.list();
    const std::optional<std::uint32_t> key = m_project->storeKey();
    // Key and id must both match: if key 5 now holds a project with another id, this one counts as
    // removed. So does a project without a key.
    const bool stored = key && std::any_of(list->begin(), list->end(), [&](const ProjectPtr &p) {
                            return p->storeKey() == key && p->id == m_project->id;
                        });
    if (stored) return;
    // Nothing here could be saved any more: every section writes this record.
    leave(QStringLiteral("Project \"%1\" was deleted, so its workspace was closed.").arg(m_project->name),
          SnackBarHost::Kind::Normal);
}

void ProjectDetailsScreen::leave(const QString &message, SnackBarHost::Kind kind) {
    // Once: the screen goes only when the event loop next runs.
    disconnect(m_context.projects, nullptr, this, nullptr);
    // The host is looked up through this screen, so it is asked before the route changes.
    SnackBarHost::of(this)->showMessage(message, kind);
    m_context.router->go(QStringLiteral("/"));
}

void ProjectDetailsScreen::showMessage(const QString &text, bool error) {
    auto *label = m_pages->findChild<QLabel *>(QStringLiteral("message"));
    label->setText(text);
    Kit::setTextRole(label, error ? Kit::TextRole::Error : Kit::TextRole::Body);
    m_pages->setCurrentIndex(MessagePage);
}

QString ProjectDetailsScreen::message() const {
    // Empty while the spinner or the workspace is showing, even if the label still holds text.
    return m_pages->currentIndex() == MessagePage ? m_pages->findChild<QLabel *>(QStringLiteral("message"))->text()
                                                  : QString();
}

// Needs m_project to be set. The menu, tabs and content members stay null until this runs.
QWidget *ProjectDetailsScreen::buildWorkspace() {
    auto *workspace = new QWidget;
    auto *row = new QHBoxLayout(workspace);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_menu = new ProjectDetailsLeftMenu;
    row->addWidget(m_menu);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *appBar = new ProjectDetailsAppBar(m_project->name);
    column->addWidget(appBar);
    m_tabs = new ProjectDetailsEnvironmentTabs;
    column->addWidget(m_tabs);
    m_content = new ProjectDetailsContent(m_context, m_project);
    column->addWidget(m_content, 1);
    row->addLayout(column, 1);

    connect(appBar, &ProjectDetailsAppBar::closeRequested, this, [this] { m_context.router->go(QStringLiteral("/")); });
    connect(m_menu, &ProjectDetailsLeftMenu::sectionClicked, this, &ProjectDetailsScreen::selectSection);
    connect(m_menu, &ProjectDetailsLeftMenu::deleteClicked, this, [this] {
        printToConsole(QStringLiteral("Delete project"));
        confirmDelete();
    });
    connect(m_tabs, &ProjectDetailsEnvironmentTabs::environmentClicked, this, &ProjectDetailsScreen::selectEnvironment);
    return workspace;
}

void ProjectDetailsScreen::selectSection(const QString &id) {
    m_section = id;
    refresh();
}

void ProjectDetailsScreen::selectEnvironment(Environment environment) {
    m_environment = environment;
    refresh();
}

void ProjectDetailsScreen::refresh() {
    // A section or environment may be selected before the project is loaded; the choice is only
    // stored then, and load() applies it with its own refresh().
    if (!m_content) return;
    const SectionEntry *entry = findSection(m_section);
    m_menu->setSelectedSection(m_section);
    m_tabs->setEnvironment(m_environment);
    // The tabs also stay visible for a section id that the table doesn't know.
    m_tabs->setVisible(!entry || entry->takesEnvironment);
    m_content->showSection(m_section, m_environment);
}

void ProjectDetailsScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Once on screen, so that a "Session Expired" dialog comes over the window.
    if (m_checkStarted) return;
    m_checkStarted = true;
    // The zero delay puts the check off until control is back in the event loop. With `this` as
    // context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { runConnectionCheck(m_context.google(), QPointer<QObject>(this)); });
}

// Null again once the dialog is closed and deleted, because m_deleteDialog is a QPointer.
StyledDialog *ProjectDetailsScreen::deleteDialog() const { return m_deleteDialog; }

void ProjectDetailsScreen::confirmDelete() {
    // There is nothing to delete before the load has succeeded, or when it found no project.
    if (!m_project) return;
    auto *dialog = new StyledDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(QStringLiteral("Delete Project"));
    dialog->setMessage(
        QStringLiteral("Are you sure you want to delete \"%1\"? This action cannot be undone.").arg(m_project->name));
    dialog->addAction(QStringLiteral("Cancel"), Kit::ButtonKind::Text);
    dialog->addAction(QStringLiteral("Delete"), Kit::ButtonKind::DangerText, [this] { deleteProject(); });
    m_deleteDialog = dialog;
    dialog->open();
}

QCoro::Task<void> ProjectDetailsScreen::deleteProject() {
    // Holds the project across the await, as its name is needed for the closing message.
    const ProjectPtr project = m_project;
    // Set before the deletion starts: the catalogue may announce the removal during the await, and
    // leaveIfRemoved() would then leave with its own message. The restoring callback clears the
    // flag again, so that after a failed deletion a removal made elsewhere is still noticed.
    m_deleting = true;
    const bool deleted = co_await UserAction::run(
        this, m_context.projects->deleteProject(project),
        UserAction::Report(QStringLiteral("Failed to delete project: ")).restoring([this] { m_deleting = false; }));
    // No member is touched after a false result.
    if (!deleted) co_return;
    m_deleting = false;
    // The record is gone, so nothing in the workspace could be saved any more.
    leave(QStringLiteral("Project \"%1\" deleted successfully.").arg(project->name), SnackBarHost::Kind::Success);
}
