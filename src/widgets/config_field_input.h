#pragma once

#include "models/config_field.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// One field of the deployment form: its label (with " *" when required for
// the environment) above an outlined input with the hint as placeholder, and
// the validation message below. A file field is read-only and has a folder
// button beside it; the form answers pickRequested() with the picker.
class ConfigFieldInput : public QWidget {
    Q_OBJECT
public:
    ConfigFieldInput(const ConfigField &field, Environment environment, const QString &text, QWidget *parent = nullptr);

    const ConfigField &field() const { return m_field; }
    QString text() const;
    void setText(const QString &text);
    QLineEdit *input() const { return m_input; }
    QToolButton *pickButton() const { return m_pick; }
    // The message under the field, empty when none.
    QString errorText() const;
    // A required field fails with "This field is required" when empty, any
    // field as validateValue() does; the message stays until the text changes
    // and passes.
    bool validate();
    // Fails, naming the field, when its text holds what no setting may
    // (DeploymentConfig::valueError): such a text is never stored.
    bool validateValue();

signals:
    void edited();
    void pickRequested();

private:
    // Shows the message under the field and marks the input; empty text clears both.
    bool showError(const QString &message);

    ConfigField m_field;
    bool m_required;
    QLineEdit *m_input;
    QToolButton *m_pick = nullptr;
    QLabel *m_error;
};
