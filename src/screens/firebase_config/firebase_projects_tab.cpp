#include "screens/firebase_config/firebase_projects_tab.h"

#include "kit/kit.h"
#include "kit/router.h"
#include "kit/snack_bar_host.h"
#include "base/errors.h"
#include "providers/projects_provider.h"
#include "screens/firebase_config/cloud_project_list.h"
#include "screens/firebase_config/project_list_page.h"
#include "services/app_context.h"
#include "services/firebase_service.h"
#include "theme/theme_metrics.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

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
    fetchFirebaseProjects();
}

bool FirebaseProjectsTab::isLoading() const { return m_page->isLoading(); }

QCoro::Task<void> FirebaseProjectsTab::fetchFirebaseProjects() {
    QPointer<FirebaseProjectsTab> self(this);
    m_page->setLoading(true);
    std::optional<nlohmann::ordered_json> results;
    std::optional<QString> failure;
    try {
        const nlohmann::ordered_json answer = co_await m_context.google().firebaseManagementApi().listProjects();
        const auto found = answer.find("results");
        results = found != answer.end() && found->is_array() ? *found : nlohmann::ordered_json::array();
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!self) co_return;
    // A failed listing keeps the rows and says why, rather than passing for an empty one.
    if (results)
        m_list->setProjects(*results);
    else
        m_list->setLoadError(*failure);
    m_page->setLoading(false);
}

void FirebaseProjectsTab::selectProject(const QString &projectId) {
    m_chosen = projectId;
    m_list->setSelectedProjectId(projectId);
    m_finish->setEnabled(!projectId.isEmpty());
}

QCoro::Task<void> FirebaseProjectsTab::finishConfiguration() {
    if (m_chosen.isEmpty()) co_return;
    QPointer<FirebaseProjectsTab> self(this);
    const QString chosen = m_chosen;
    const Environment environment = m_environment;
    const int storeKey = m_storeKey;
    AppContext &context = m_context;
    ProjectPtr project;
    try {
        project = co_await projectProvider(*context.store, storeKey);
    } catch (const std::exception &) {
    }
    if (!project) co_return;
    std::optional<QString> failure;
    try {
        co_await FirebaseService::useFirebaseProject(*context.projects, project, environment, chosen);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (failure) {
        if (self)
            SnackBarHost::of(this)->showMessage(QStringLiteral("Failed to save the configuration: ") + *failure,
                                                SnackBarHost::Kind::Error);
        co_return;
    }
    if (self) context.router->go(QStringLiteral("/project/%1").arg(storeKey));
}
