/*
 * Shows one configuration field as a label, a line edit and an error line below. validate() adds
 * the required check to validateValue(), and both report through showError(), which keeps message,
 * visibility and field border in step. No separate flag records a shown error: the error label's
 * visibility is that state.
 */
#include "widgets/config_field_input.h"

#include "kit/kit.h"
#include "models/deployment_config.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString requiredMessage = QStringLiteral("This field is required");

} // namespace

ConfigFieldInput::ConfigFieldInput(const ConfigField &field, Environment environment, const QString &text,
                                   QWidget *parent)
    : QWidget(parent), m_field(field), m_required(field.isRequiredFor(environment)), m_input(new QLineEdit(text)),
      m_error(Kit::label(QString(), Kit::TextRole::Error)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(Kit::label(field.label + (m_required ? QStringLiteral(" *") : QString()), Kit::TextRole::Strong));

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_input->setPlaceholderText(field.hint.value_or(QString()));
    m_input->setAccessibleName(field.label);
    row->addWidget(m_input, 1);
    if (field.isFile) {
        // Typing is blocked, so the text changes through setText(), for instance once
        // pickRequested has been answered.
        m_input->setReadOnly(true);
        m_pick = Kit::iconButton(QStringLiteral("folder_open"), QStringLiteral("Choose a file"), &ThemeColors::primary);
        row->addWidget(m_pick);
        connect(m_pick, &QToolButton::clicked, this, &ConfigFieldInput::pickRequested);
    }
    column->addLayout(row);
    m_error->hide();
    column->addWidget(m_error);
    // textEdited fires only for the user's own edits, so setText() does not emit edited.
    // textChanged below fires for both.
    connect(m_input, &QLineEdit::textEdited, this, &ConfigFieldInput::edited);
    // A shown message is checked again with every change, so it goes once the field is filled.
    connect(m_input, &QLineEdit::textChanged, this, [this] {
        if (m_error->isVisibleTo(this)) validate();
    });
}

QString ConfigFieldInput::text() const { return m_input->text(); }

void ConfigFieldInput::setText(const QString &text) { m_input->setText(text); }

// isVisibleTo() tells whether the label would show if this widget did, so the answer also holds
// while the form is hidden.
QString ConfigFieldInput::errorText() const { return m_error->isVisibleTo(this) ? m_error->text() : QString(); }

bool ConfigFieldInput::validate() {
    if (m_required && m_input->text().isEmpty()) return showError(requiredMessage);
    return validateValue();
}

// The result covers the value alone: it can be true while the required message stays on display.
// An empty required field that shows no message yet does not get that one here.
bool ConfigFieldInput::validateValue() {
    const QString error = DeploymentConfig::valueError(m_field.label, m_input->text());
    // An empty required field may be stored; a message that it is needed
    // stays until it is filled.
    const bool stillNeeded = m_required && m_input->text().isEmpty() && !errorText().isEmpty();
    showError(stillNeeded ? requiredMessage : error);
    return error.isEmpty();
}

bool ConfigFieldInput::showError(const QString &message) {
    const bool ok = message.isEmpty();
    m_error->setText(message);
    m_error->setVisible(!ok);
    // The application style sheet matches this property with QLineEdit[invalid="true"] and draws
    // the border in the error colour.
    Kit::setStyleProperty(m_input, "invalid", !ok);
    return ok;
}
