#pragma once

#include "environment_managers/process_stopper.h"
#include "models/deployment_config.h"
#include "models/project.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>

struct AppContext;
struct SectionContext;
class DeploymentForm;
class QHBoxLayout;
class SnackBarHost;
class QStackedLayout;
class TerminalLog;
class TerminalOutputWidget;

// The "deployment" section for one environment: a spinner while the stored
// configuration loads, then the form beside the terminal log (1:2, or 1:1
// when the form is wide). Every change of the form is saved at once; the
// deploy action runs one deployment (DeploymentRunner) into the log and
// reports the result in a snack bar. A stored configuration is not needed:
// the defaults are shown and stored with the first change.
//
// A deployment still running when the section is removed goes on to its
// end; its lines and result are no longer shown.
class DeploymentSection : public QWidget {
    Q_OBJECT
public:
    DeploymentSection(const SectionContext &context, QWidget *parent = nullptr);

    bool isLoading() const { return m_config == nullptr; }
    bool isDeploying() const { return m_deploying; }
    bool isWide() const { return m_wide; }
    std::shared_ptr<const DeploymentConfig> config() const { return m_config; }
    DeploymentForm *form() const { return m_form; }
    TerminalLog *log() const { return m_log; }
    TerminalOutputWidget *terminal() const { return m_terminal; }
    // Where the section's messages show: over the log pane.
    SnackBarHost *snackBars() const { return m_snackBars; }

    // The form's deploy action: validates it and starts a run when ready.
    void deploy();
    // Ends the running deployment's current child and its process group.
    void stop();

signals:
    void loaded();
    void deploymentFinished(bool succeeded);

private:
    QCoro::Task<void> load();
    QCoro::Task<void> save(std::shared_ptr<DeploymentConfig> config);
    QCoro::Task<void> runDeployment(std::shared_ptr<const DeploymentConfig> config);
    void showForm();
    void setConfig(std::shared_ptr<DeploymentConfig> config);
    void toggleWidth();
    void setDeploying(bool deploying);
    void addOutput(const QString &text);

    AppContext &m_app;
    ProjectPtr m_project;
    Environment m_environment;
    std::shared_ptr<const DeploymentConfig> m_config;
    bool m_deploying = false;
    bool m_wide = false;
    ProcessStopper m_stopper;
    QStackedLayout *m_pages;
    QHBoxLayout *m_row = nullptr;
    DeploymentForm *m_form = nullptr;
    TerminalLog *m_log;
    TerminalOutputWidget *m_terminal = nullptr;
    SnackBarHost *m_snackBars = nullptr;
};
