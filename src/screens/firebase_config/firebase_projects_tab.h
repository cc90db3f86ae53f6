#pragma once

#include "models/environment.h"

#include <QCoro/QCoroTask>
#include <QWidget>

struct AppContext;
class CloudProjectList;
class QPushButton;
class ProjectListPage;

// The picker's "Firebase" tab: the user's Firebase projects; tapping one
// chooses it, and "Finish Configuration" (enabled once a project is chosen)
// writes it into the environment's Firebase project field of the stored
// project and reopens its workspace. A failed listing leaves the list as it
// was.
class FirebaseProjectsTab : public QWidget {
    Q_OBJECT
public:
    FirebaseProjectsTab(AppContext &context, int storeKey, Environment environment, QWidget *parent = nullptr);

    bool isLoading() const;
    CloudProjectList *list() const { return m_list; }
    QPushButton *finishButton() const { return m_finish; }
    QString chosenProjectId() const { return m_chosen; }

    QCoro::Task<void> finishConfiguration();

private:
    QCoro::Task<void> fetchFirebaseProjects();
    void selectProject(const QString &projectId);

    AppContext &m_context;
    int m_storeKey;
    Environment m_environment;
    QString m_chosen;
    CloudProjectList *m_list;
    QPushButton *m_finish;
    ProjectListPage *m_page;
};
