/*
 * Builds a small form for a model's name, route and sample JSON and turns the typed text into a
 * stored definition. The constructor fills the form and wires the Add button to add(), which hands
 * copies of the texts to saveNewDefinition and closes the dialog once that task has succeeded. The
 * button is disabled while a save runs, so a second press can't start another one.
 */
#include "screens/codegen/add_model_dialog.h"

#include "kit/kit.h"
#include "kit/user_action.h"
#include "repositories/model_repository.h"
#include "screens/shared/labeled_text_field.h"

#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Checks what the user typed and stores it as a new definition.
QCoro::Task<void> saveNewDefinition(ModelRepository repository, QString name, QString route, QString json,
                                    QString projectId) {
    // The parameters are taken by value, so the coroutine frame owns its inputs while the save is
    // suspended. An exception thrown by this call is kept in the task and surfaces where the task
    // is awaited; saveModel is then not reached.
    const ModelDefinition definition = repository.newDefinition(name, route, json, projectId);
    co_await repository.saveModel(definition, projectId);
}

constexpr int kMaxWidth = 600;
constexpr int kJsonLines = 10;

} // namespace

AddModelDialog::AddModelDialog(const ModelRepository &repository, QString projectId, QWidget *parent)
    : StyledDialog(parent), m_repository(repository), m_projectId(std::move(projectId)) {
    setTitle(QStringLiteral("Add New Model"));
    setMaximumWidth(kMaxWidth);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *name = new LabeledTextField(QStringLiteral("Model Name *"), QStringLiteral("e.g., User, Product"));
    m_name = name->input();
    column->addWidget(name);
    auto *route = new LabeledTextField(QStringLiteral("API Route"), QStringLiteral("e.g., /api/users"));
    m_route = route->input();
    column->addWidget(route);
    m_json = new QPlainTextEdit;
    QLabel *jsonLabel = Kit::label(QStringLiteral("JSON Schema *"), Kit::TextRole::Strong);
    jsonLabel->setBuddy(m_json); // names the editor for assistive technology
    column->addWidget(jsonLabel);
    m_json->setTabChangesFocus(true); // Tab moves on, so the keyboard is never caught here
    m_json->setPlaceholderText(QStringLiteral("{\n  \"id\": 1,\n  \"name\": \"Example\"\n}"));
    // Room for ten lines of text plus 16 pixels: with a line spacing of 15 the editor is 166
    // pixels high.
    m_json->setFixedHeight(QFontMetrics(m_json->font()).lineSpacing() * kJsonLines + 16);
    column->addWidget(m_json);
    setContent(content);
    addAction(QStringLiteral("Cancel"), Kit::ButtonKind::Text);
    m_add = addAction(
        QStringLiteral("Add"), Kit::ButtonKind::Primary, [this] { add(); }, false);
}

QCoro::Task<void> AddModelDialog::add() {
    m_add->setEnabled(false);
    const bool saved = co_await UserAction::run(
        this, saveNewDefinition(m_repository, m_name->text(), m_route->text(), m_json->toPlainText(), m_projectId),
        UserAction::Report(QStringLiteral("Error: ")).restoring([this] { m_add->setEnabled(true); }));
    // accept() must not run for a definition that was not stored, so a false result ends the
    // coroutine here.
    if (!saved) co_return;
    m_add->setEnabled(true);
    accept();
}
