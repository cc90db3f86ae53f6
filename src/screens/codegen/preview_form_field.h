#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class MaterialSwitch;
class QLabel;
class QLineEdit;

// One input of the preview form, bound to a text controller (a QLineEdit it
// takes over): a labelled text input with its error text below, or for flags
// a switch row that writes "true" or "false" into the hidden controller.
class PreviewFormField : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Text, Integer, Decimal, Switch };
    using Validator = std::function<std::optional<QString>(const QString &)>;

    PreviewFormField(Kind kind, const QString &label, QLineEdit *controller, Validator validator,
                     QWidget *parent = nullptr);

    QLineEdit *controller() const { return m_controller; }
    MaterialSwitch *toggle() const { return m_switch; } // null unless Kind::Switch
    // Runs the validator (a switch always passes) and shows its error.
    bool validate();
    QString errorText() const;

private:
    QLineEdit *m_controller;
    Validator m_validator;
    MaterialSwitch *m_switch = nullptr;
    QLabel *m_error = nullptr;
};
