#pragma once

#include "kit/snack_bar_host.h"
#include "models/environment.h"
#include "models/project.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

struct AppContext;
class ProjectDetailsContent;
class ProjectDetailsEnvironmentTabs;
class ProjectDetailsLeftMenu;
class QStackedWidget;
class StyledDialog;

// The workspace of one project (/project/:id): the section menu, the header,
// the environment tabs for the sections that take an environment, and the
// selected section. Starts at "overview" and dev. Reads the project once
// from its store key: a spinner meanwhile, then "Project not found",
// "Error: " and the error, or the workspace. Runs the Google connection
// check once when first shown. Once the record is no longer in the catalogue
// (deleted here or elsewhere) it leaves for the dashboard with a snack bar.
class ProjectDetailsScreen : public QWidget {
    Q_OBJECT
public:
    ProjectDetailsScreen(AppContext &context, int storeKey, QWidget *parent = nullptr);

    // The project shown, once loaded; null before, or when none is stored.
    const ProjectPtr &project() const { return m_project; }
    QString selectedSection() const { return m_section; }
    Environment selectedEnvironment() const { return m_environment; }
    void selectSection(const QString &id);
    void selectEnvironment(Environment environment);

    ProjectDetailsLeftMenu *leftMenu() const { return m_menu; }
    ProjectDetailsEnvironmentTabs *environmentTabs() const { return m_tabs; }
    ProjectDetailsContent *content() const { return m_content; }
    // The delete confirmation while it is open.
    StyledDialog *deleteDialog() const;
    // The centred message of the not-found and error states.
    QString message() const;

    // Asks to delete the project; the dialog's "Delete" runs deleteProject().
    void confirmDelete();
    QCoro::Task<void> deleteProject();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> load(int storeKey);
    void leaveIfRemoved();
    void leave(const QString &message, SnackBarHost::Kind kind);
    void showMessage(const QString &text, bool error);
    QWidget *buildWorkspace();
    void refresh();

    AppContext &m_context;
    QStackedWidget *m_pages;
    ProjectPtr m_project;
    QString m_section = QStringLiteral("overview");
    Environment m_environment = Environment::Dev;
    ProjectDetailsLeftMenu *m_menu = nullptr;
    ProjectDetailsEnvironmentTabs *m_tabs = nullptr;
    ProjectDetailsContent *m_content = nullptr;
    QPointer<StyledDialog> m_deleteDialog;
    bool m_checkStarted = false;
    bool m_deleting = false; // this screen's own deletion reports itself
};
