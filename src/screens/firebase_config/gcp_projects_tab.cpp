/*
 * Lists the user's Cloud projects, reduced to a name, an id and a Firebase flag, and starts two
 * kinds of operation: creating a Cloud project and adding Firebase to one. Both take the same
 * path: UserAction::run awaits startOperation(), which sends the request and hands the operation's
 * name to the polling, and then the list is fetched again. That fetch follows the start of the
 * operation, not its end. Listing has its own path through projectRows(), whose outcome either
 * replaces the rows or sets the list's error.
 */
#include "screens/firebase_config/gcp_projects_tab.h"

#include "base/errors.h"
#include "kit/kit.h"
#include "kit/styled_dialog.h"
#include "kit/user_action.h"
#include "platform/loading_overlay.h"
#include "screens/firebase_config/cloud_project_list.h"
#include "screens/firebase_config/project_list_page.h"
#include "services/app_context.h"
#include "services/session_recovery.h"
#include "theme/theme_metrics.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

// Polling needs the name, so a missing or non-string `name` throws here and startOperation() never
// polls without one.
QString operationName(const Json &answer) {
    const auto name = answer.find("name");
    if (name == answer.end() || !name->is_string()) throw Exception(QStringLiteral("The answer names no operation"));
    return QString::fromStdString(name->get<std::string>());
}

// The user's Cloud projects as the list shows them.
QCoro::Task<Json> projectRows(GcpProjectApi api) {
    // An answer without a `projects` array gives an empty list rather than an error.
    const Json answer = co_await api.listProjects();
    Json list = Json::array();
    const auto projects = answer.find("projects");
    if (projects != answer.end() && projects->is_array())
        for (const Json &project : *projects) {
            // value() throws on anything but an object, so a stray element is skipped instead of
            // failing the whole listing.
            if (!project.is_object()) continue;
            // A missing name or id becomes JSON null. `labels` changes its type on the way:
            // `{"labels": {"firebase": "enabled"}}` in the answer becomes `"labels": true` in the
            // row.
            list.push_back(Json{{"name", project.value("name", Json())},
                                {"projectId", project.value("projectId", Json())},
                                {"labels", GcpProjectsTab::isFirebaseEnabled(project)}});
        }
    co_return list;
}

// Starts an operation and follows it on the overlay without waiting for its end.
template <typename Api>
QCoro::Task<void> startOperation(Api api, QCoro::Task<Json> request) {
    // The answer carries the operation's name, so it has to arrive before polling; if the request
    // throws, no polling starts.
    const Json answer = co_await std::move(request);
    api.pollOperationStatus(operationName(answer));
}

} // namespace

GcpProjectsTab::GcpProjectsTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_list(new CloudProjectList(QStringLiteral("GCP"))),
      m_refresh(
          Kit::button(QStringLiteral("Refresh GCP Projects"), Kit::ButtonKind::Outlined, QStringLiteral("refresh"))),
      m_create(Kit::button(QStringLiteral("Create New GCP Project"), Kit::ButtonKind::Primary, QStringLiteral("add"))),
      m_page(new ProjectListPage(m_list, {m_refresh, m_create})) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    connect(m_list, &CloudProjectList::projectTapped, this, [this] {
        m_context.platform.loadingOverlay->showToast(
            QStringLiteral("You can only add Firebase to GCP here, and then pick from Firebase list."));
    });
    connect(m_list, &CloudProjectList::addFirebaseRequested, this,
            [this](const QString &projectId) { addFirebaseToGcpProject(projectId); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { fetchGcpProjects(); });
    connect(m_create, &QPushButton::clicked, this, &GcpProjectsTab::createNewGcpProject);
    fetchGcpProjects();
}

bool GcpProjectsTab::isFirebaseEnabled(const Json &project) {
    const auto labels = project.find("labels");
    if (labels == project.end() || !labels->is_object()) return false;
    const auto firebase = labels->find("firebase");
    // The match is exact: "Enabled" or a JSON true gives false. is_string() must come first,
    // because get<std::string>() throws on other types.
    return firebase != labels->end() && firebase->is_string() && firebase->get<std::string>() == "enabled";
}

bool GcpProjectsTab::isLoading() const { return m_page->isLoading(); }

QCoro::Task<void> GcpProjectsTab::fetchGcpProjects() {
    m_page->setLoading(true);
    const UserAction::Outcome<Json> rows =
        co_await UserAction::settle(this, projectRows(m_context.google().gcpProjectApi()));
    // Past this point the members are used, which is only allowed while the tab still exists.
    if (rows.ownerGone) co_return;
    // A failed listing keeps the previous rows and says why; "Refresh GCP Projects" tries again.
    if (rows.value)
        m_list->setProjects(*rows.value);
    else
        m_list->setLoadError(rows.errorText());
    m_page->setLoading(false);
}

// Only opens the dialog and returns; the project is created later, from the "Create" action.
void GcpProjectsTab::createNewGcpProject() {
    auto *dialog = new StyledDialog(this);
    // No member keeps the dialog, so it deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(QStringLiteral("Enter Project Name"));
    auto *field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Project Name"));
    field->setMinimumHeight(ThemeMetrics::fieldHeight);
    dialog->setContent(field);
    dialog->addAction(QStringLiteral("Cancel"), Kit::ButtonKind::Text);
    dialog->addAction(QStringLiteral("Create"), Kit::ButtonKind::Text, [this, field] {
        // The text is passed on as typed; only an empty one starts nothing.
        const QString name = field->text();
        if (!name.isEmpty()) createGcpProject(name);
    });
    dialog->open();
    field->setFocus();
}

// Takes the name by value: a coroutine keeps such parameters in its frame, so the text outlasts
// the dialog it came from.
QCoro::Task<void> GcpProjectsTab::createGcpProject(QString name) {
    // Both locals stay in the coroutine frame across the await, which keeps the lambda's reference
    // to `api` valid. The session recovery is built from the same clients as the request.
    const GoogleClients clients = m_context.google();
    const GcpProjectApi api = clients.gcpProjectApi();
    // The request is passed as a function, not as a task: QCoro tasks start eagerly, so a task
    // built here would already be running before UserAction::run took charge.
    if (!co_await UserAction::run(
            this, [&] { return startOperation(api, api.createProject(name)); },
            UserAction::Report(QStringLiteral("Error creating GCP project: ")).endingSession(sessionRecovery(clients))))
        co_return;
    // Reached only when the operation was started; a failure returns above and leaves the rows
    // alone.
    co_await fetchGcpProjects();
}

// Follows the same steps as createGcpProject(), but through the Firebase management API, whose
// createProject() is given the id of a Cloud project that already exists.
QCoro::Task<void> GcpProjectsTab::addFirebaseToGcpProject(QString projectId) {
    const GoogleClients clients = m_context.google();
    const FirebaseManagementApi api = clients.firebaseManagementApi();
    if (!co_await UserAction::run(
            this, [&] { return startOperation(api, api.createProject(projectId)); },
            UserAction::Report(QStringLiteral("Error adding Firebase: ")).endingSession(sessionRecovery(clients))))
        co_return;
    co_await fetchGcpProjects();
}
