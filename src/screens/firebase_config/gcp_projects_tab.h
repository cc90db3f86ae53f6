#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <nlohmann/json.hpp>

struct AppContext;
class CloudProjectList;
class QPushButton;
class ProjectListPage;

// The picker's "GCP" tab: the user's Cloud projects, each marked with
// whether Firebase is enabled on it; "Add Firebase" on those without,
// "Refresh GCP Projects" and "Create New GCP Project". Projects are chosen
// on the "Firebase" tab: tapping a row here only says so.
class GcpProjectsTab : public QWidget {
    Q_OBJECT
public:
    explicit GcpProjectsTab(AppContext &context, QWidget *parent = nullptr);

    // True exactly when `labels` is an object whose `firebase` is "enabled".
    static bool isFirebaseEnabled(const nlohmann::ordered_json &project);

    bool isLoading() const;
    CloudProjectList *list() const { return m_list; }
    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *createButton() const { return m_create; }

    QCoro::Task<void> fetchGcpProjects();
    // Asks for a name, then creates the Cloud project and follows the operation.
    void createNewGcpProject();
    // Start the operation, then list the projects again; a refused request is
    // said in the window's snack bar (a 401 ends the session instead).
    QCoro::Task<void> createGcpProject(QString name);
    QCoro::Task<void> addFirebaseToGcpProject(QString projectId);

private:
    AppContext &m_context;
    CloudProjectList *m_list;
    QPushButton *m_refresh;
    QPushButton *m_create;
    ProjectListPage *m_page;
};
