#pragma once

#include "kit/styled_dialog.h"
#include "models/model_definition.h"
#include "screens/codegen/add_model_dialog.h"
#include "screens/codegen/code_generator_screen.h"
#include "models/project.h"
#include "repositories/model_repository.h"
#include "repositories/project_exporter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

struct AppContext;
struct SectionContext;
class ModelsPane;
class ProjectModels;
class QLabel;
class QStackedWidget;

// The workspace's "codegen" section: the project's model library on the
// left, the code generator for the selected model on the right (a fresh
// editor per selected id; saving keeps it), an error view with "Retry" when
// the library cannot be read. "Generate Project" writes every model's
// chosen outputs into a folder the user picks, asking before replacing files.
class ModelManagementScreen : public QWidget {
    Q_OBJECT
public:
    ModelManagementScreen(AppContext &context, ProjectPtr project, QWidget *parent = nullptr);

    ModelsPane *pane() const { return m_pane; }
    CodeGeneratorScreen *editor() const { return m_editor; }
    QLabel *placeholder() const { return m_placeholder; }
    QWidget *errorView() const { return m_errorView; }
    QLabel *errorLabel() const { return m_errorLabel; }
    ProjectModels *models() const { return m_models; }
    // The open add dialog or confirmation, or null.
    AddModelDialog *addDialog() const { return m_addDialog; }
    StyledDialog *confirmation() const { return m_confirmation; }

    void select(const QString &id);
    void openAddDialog();
    void confirmDelete(const ModelDefinition &model);
    QCoro::Task<void> generateProject();
    void retry();

private:
    void refresh();
    QCoro::Task<void> save(ModelDefinition definition);
    QCoro::Task<void> deleteModel(QString id);
    void confirmOverwrite(QString folder, ProjectExporter::Plan plan, QStringList existing);
    void writeProject(const QString &folder, const ProjectExporter::Plan &plan);

    AppContext &m_context;
    ProjectPtr m_project;
    ModelRepository m_repository;
    ProjectModels *m_models;
    QString m_selectedId;
    QStackedWidget *m_states;
    QWidget *m_errorView;
    QLabel *m_errorLabel;
    ModelsPane *m_pane;
    QStackedWidget *m_right;
    QLabel *m_placeholder;
    QPointer<CodeGeneratorScreen> m_editor;
    QPointer<AddModelDialog> m_addDialog;
    QPointer<StyledDialog> m_confirmation;
};

// The section factory of the workspace.
QWidget *createCodegenSection(const SectionContext &section, QWidget *parent);
