#include "screens/firebase_config/gcp_projects_tab.h"

#include "base/console.h"
#include "base/errors.h"
#include "kit/circular_spinner.h"
#include "kit/kit.h"
#include "kit/styled_dialog.h"
#include "platform/loading_overlay.h"
#include "screens/firebase_config/cloud_project_list.h"
#include "services/app_context.h"
#include "theme/theme_metrics.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

QString operationName(const Json &answer) {
    const auto name = answer.find("name");
    if (name == answer.end() || !name->is_string()) throw Exception(QStringLiteral("The answer names no operation"));
    return QString::fromStdString(name->get<std::string>());
}

} // namespace

GcpProjectsTab::GcpProjectsTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_pages(new QStackedWidget),
      m_list(new CloudProjectList(QStringLiteral("GCP"))),
      m_refresh(Kit::button(QStringLiteral("Refresh GCP Projects"), Kit::ButtonKind::Outlined, QStringLiteral("refresh"))),
      m_create(Kit::button(QStringLiteral("Create New GCP Project"), Kit::ButtonKind::Primary, QStringLiteral("add"))) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    auto *spinnerPage = new QWidget;
    (new QVBoxLayout(spinnerPage))->addWidget(new CircularSpinner, 0, Qt::AlignCenter);
    m_pages->addWidget(spinnerPage);
    auto *listPage = new QWidget;
    auto *column = new QVBoxLayout(listPage);
    column->setContentsMargins(ThemeMetrics::padding * 2, ThemeMetrics::padding, ThemeMetrics::padding * 2,
                               ThemeMetrics::padding);
    column->setSpacing(ThemeMetrics::padding);
    column->addWidget(m_list);
    for (QPushButton *button : {m_refresh, m_create}) {
        button->setMinimumHeight(ThemeMetrics::fieldHeight);
        column->addWidget(button);
    }
    column->addStretch();
    m_pages->addWidget(listPage);
    m_pages->setCurrentIndex(1);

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
    return firebase != labels->end() && firebase->is_string() && firebase->get<std::string>() == "enabled";
}

bool GcpProjectsTab::isLoading() const { return m_pages->currentIndex() == 0; }

QCoro::Task<void> GcpProjectsTab::fetchGcpProjects() {
    QPointer<GcpProjectsTab> self(this);
    m_pages->setCurrentIndex(0);
    std::optional<Json> rows;
    std::optional<QString> failure;
    try {
        const Json answer = co_await m_context.google().gcpProjectApi().listProjects();
        Json list = Json::array();
        const auto projects = answer.find("projects");
        if (projects != answer.end() && projects->is_array())
            for (const Json &project : *projects) {
                if (!project.is_object()) continue;
                list.push_back(Json{{"name", project.value("name", Json())},
                                    {"projectId", project.value("projectId", Json())},
                                    {"labels", isFirebaseEnabled(project)}});
            }
        rows = std::move(list);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!self) co_return;
    // A failed listing keeps the previous rows and says why; "Refresh GCP Projects" tries again.
    if (rows) m_list->setProjects(*rows);
    else m_list->setLoadError(*failure);
    m_pages->setCurrentIndex(1);
}

void GcpProjectsTab::createNewGcpProject() {
    auto *dialog = new StyledDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(QStringLiteral("Enter Project Name"));
    auto *field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Project Name"));
    field->setMinimumHeight(ThemeMetrics::fieldHeight);
    dialog->setContent(field);
    dialog->addAction(QStringLiteral("Cancel"), Kit::ButtonKind::Text);
    dialog->addAction(QStringLiteral("Create"), Kit::ButtonKind::Text, [this, field] {
        const QString name = field->text();
        if (!name.isEmpty()) createGcpProject(name);
    });
    dialog->open();
    field->setFocus();
}

QCoro::Task<void> GcpProjectsTab::createGcpProject(QString name) {
    QPointer<GcpProjectsTab> self(this);
    const GcpProjectApi api = m_context.google().gcpProjectApi();
    try {
        api.pollOperationStatus(operationName(co_await api.createProject(name)));
    } catch (const std::exception &error) {
        printToConsole(QStringLiteral("Error creating GCP project: ") + errorText(error));
        co_return;
    }
    if (self) co_await fetchGcpProjects();
}

QCoro::Task<void> GcpProjectsTab::addFirebaseToGcpProject(QString projectId) {
    QPointer<GcpProjectsTab> self(this);
    const FirebaseManagementApi api = m_context.google().firebaseManagementApi();
    try {
        api.pollOperationStatus(operationName(co_await api.createProject(projectId)));
    } catch (const std::exception &error) {
        printToConsole(QStringLiteral("Error adding Firebase: ") + errorText(error));
        co_return;
    }
    if (self) co_await fetchGcpProjects();
}
