#pragma once

#include "screens/codegen/field_definition.h"

#include <QMap>
#include <QWidget>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

class PreviewFormField;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A form over field definitions: one input per field (nested fields as a
// card of their children), validated on submit, handing back a map of typed
// values. Controllers are made once, at construction, keyed by field path
// ("name", or "parent.name" inside a nested field); only one level of
// nesting is submitted. A form with no inputs, or with every input left
// blank, is refused with a message above its button.
class DynamicForm : public QWidget {
    Q_OBJECT
public:
    using Record = nlohmann::ordered_json;
    DynamicForm(std::vector<FieldDefinition> fields, std::function<void(const Record &)> onSubmit,
                std::optional<Record> initialData = std::nullopt, QWidget *parent = nullptr);

    // The controller of a field path, or null.
    QLineEdit *controller(const QString &path) const { return m_controllers.value(path); }
    PreviewFormField *fieldWidget(const QString &path) const { return m_fieldWidgets.value(path); }
    QPushButton *submitButton() const { return m_submit; }
    // Why the last submit was refused as a whole (empty when it was not).
    QString formError() const;
    // Validates every input; when all pass and the form is not empty, calls
    // onSubmit and returns true.
    bool submit();

    // The typed value of a text for a field type.
    static Record parseValue(const QString &text, const QString &type);
    static std::optional<QString> validate(const FieldDefinition &field, const QString &text);

private:
    void initializeControllers(const std::vector<FieldDefinition> &fields, const FieldDefinition *parent);
    void buildFields(QVBoxLayout *column, const std::vector<FieldDefinition> &fields, const FieldDefinition *parent);
    static QString pathOf(const FieldDefinition &field, const FieldDefinition *parent);

    std::vector<FieldDefinition> m_fields;
    std::function<void(const Record &)> m_onSubmit;
    std::optional<Record> m_initialData;
    QMap<QString, QLineEdit *> m_controllers;
    QMap<QString, PreviewFormField *> m_fieldWidgets;
    QLabel *m_formError;
    QPushButton *m_submit;
};
