#pragma once

#include "models/deployment_config.h"
#include "models/project.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

class BusyButton;
class ConfigFieldInput;
class FilePicker;
class QPushButton;
class QToolButton;

// The deployment section's form for one environment: a card with the
// header (title, environment, the width toggle), the field sections shown
// for the environment as expandable cards, and the "Save" and "Deploy to
// ENV" buttons. Its fields are filled once, from the configuration and the
// project at construction; from then on every change that can be stored
// flows out as a new record through changed(). The picker must outlive the form.
class DeploymentForm : public QWidget {
    Q_OBJECT
public:
    DeploymentForm(Environment environment, const DeploymentConfig &config, ProjectPtr project, FilePicker *picker,
                   QWidget *parent = nullptr);

    // A new record from the fields: empty fields as empty text.
    std::shared_ptr<DeploymentConfig> currentConfig() const;
    // Validates every shown required field, marking the empty ones.
    bool validate();
    void setWide(bool wide);
    // Disables both buttons and shows the deploy button's busy form, with a
    // "Stop" button beside it.
    void setDeploying(bool deploying);

    ConfigFieldInput *field(const QString &key) const;
    // The titles of the shown sections, in order, and those expanded now.
    QStringList shownSections() const { return m_shownSections; }
    QStringList expandedSections() const { return m_expanded; }
    void setSectionExpanded(const QString &title, bool expanded);
    QPushButton *saveButton() const { return m_save; }
    BusyButton *deployButton() const { return m_deploy; }
    QPushButton *stopButton() const { return m_stop; }
    QToolButton *widthToggle() const { return m_toggle; }

signals:
    void changed(std::shared_ptr<DeploymentConfig> config);
    void deployRequested();
    void stopRequested();
    void wideToggled();
    // A failure to show the user (the file picker's).
    void failed(const QString &message);

private:
    QWidget *buildHeader();
    QWidget *buildSections();
    QWidget *buildButtons();
    // Builds the record from the fields and hands it to changed(), unless a
    // field holds a text that no setting may (it then shows why).
    void updateConfig();
    QCoro::Task<void> pickFile(QString key);
    QString initialText(const QString &key, const DeploymentConfig &config) const;

    Environment m_environment;
    QString m_projectId;
    ProjectPtr m_project;
    FilePicker *m_picker;
    QList<ConfigFieldInput *> m_fields; // every field of every section, shown or not
    QStringList m_shownSections;
    QStringList m_expanded;
    QToolButton *m_toggle = nullptr;
    QPushButton *m_save = nullptr;
    BusyButton *m_deploy = nullptr;
    QPushButton *m_stop = nullptr;
};
