/*
 * Fetches the user's Firebase projects, keeps the tapped one as the current choice, and on request
 * writes that choice to the stored project before going to its workspace. The constructor starts
 * the fetch, whose coroutine switches the page between spinner and list. Taps go through
 * selectProject(), which keeps m_chosen, the list's selection and the finish button in step;
 * finishConfiguration() then reads m_chosen and navigates only if the save succeeded.
 */
#include "screens/firebase_config/firebase_projects_tab.h"

#include "kit/kit.h"
#include "kit/router.h"
#include "kit/user_action.h"
#include "base/errors.h"
#include "providers/projects_provider.h"
#include "screens/firebase_config/cloud_project_list.h"
#include "screens/firebase_config/project_list_page.h"
#include "services/app_context.h"
#include "services/firebase_service.h"
#include "theme/theme_metrics.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

// The user's Firebase projects (the answer's `results`).
QCoro::Task<Json> firebaseProjects(FirebaseManagementApi api) {
    const Json answer = co_await api.listProjects();
    const auto found = answer.find("results");
    // An answer without a `results` array counts as an empty list, not as an error: `{}` yields
    // `[]`.
    if (found == answer.end() || !found->is_array()) co_return Json::array();
    co_return *found;
}

// Binds the environment of the stored project to the chosen Firebase project.
QCoro::Task<void> useChosenProject(RecordStore *store, Projects *projects, int storeKey, Environment environment,
                                   QString chosen) {
    const ProjectPtr project = co_await projectProvider(*store, storeKey);
    // Raised before anything is written; it leaves through the awaited task, to the
    // UserAction::run in finishConfiguration().
    if (!project) throw Exception(QStringLiteral("Project not found"));
    co_await FirebaseService::useFirebaseProject(*projects, project, environment, chosen);
}

} // namespace

FirebaseProjectsTab::FirebaseProjectsTab(AppContext &context, int storeKey, Environment environment, QWidget *parent)
    : QWidget(parent), m_context(context), m_storeKey(storeKey), m_environment(environment),
      m_list(new CloudProjectList(QStringLiteral("Firebase"))),
      m_finish(Kit::button(QStringLiteral("Finish Configuration"), Kit::ButtonKind::Primary, QStringLiteral("check"))),
      m_page(new ProjectListPage(m_list, {m_finish})) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    m_finish->setEnabled(false);

    connect(m_list, &CloudProjectList::projectTapped, this,
            [this](const QString &projectId) { selectProject(projectId); });
    connect(m_finish, &QPushButton::clicked, this, [this] { finishConfiguration(); });
    // QCoro tasks start eagerly, so the first part of the fetch runs inside this call and needs
    // m_page to exist already.
    fetchFirebaseProjects();
}

bool FirebaseProjectsTab::isLoading() const { return m_page->isLoading(); }

QCoro::Task<void> FirebaseProjectsTab::fetchFirebaseProjects() {
    m_page->setLoading(true);
    const UserAction::Outcome<nlohmann::ordered_json> listed =
        co_await UserAction::settle(this, firebaseProjects(m_context.google().firebaseManagementApi()));
    // The tab can be destroyed during the await, so this check must come before m_list or m_page
    // is used.
    if (listed.ownerGone) co_return;
    // A failed listing keeps the rows and says why, rather than passing for an empty one.
    if (listed.value)
        m_list->setProjects(*listed.value);
    else
        m_list->setLoadError(listed.errorText());
    m_page->setLoading(false);
}

void FirebaseProjectsTab::selectProject(const QString &projectId) {
    m_chosen = projectId;
    m_list->setSelectedProjectId(projectId);
    m_finish->setEnabled(!projectId.isEmpty());
}

QCoro::Task<void> FirebaseProjectsTab::finishConfiguration() {
    if (m_chosen.isEmpty()) co_return;
    // Read before the await, so that the navigation after it needs no member of the tab.
    const int storeKey = m_storeKey;
    Router *router = m_context.router;
    // The chosen id is copied into the coroutine, so a tap on another row during the save doesn't
    // change what is written.
    if (!co_await UserAction::run(
            this, useChosenProject(m_context.store, m_context.projects, storeKey, m_environment, m_chosen),
            QStringLiteral("Failed to save the configuration: ")))
        co_return;
    router->go(QStringLiteral("/project/%1").arg(storeKey));
}
