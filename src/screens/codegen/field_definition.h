#pragma once

#include "generators/utils/field.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class PreviewFormField;
class QLineEdit;
class QWidget;

// One field of the live preview, derived from a schema entry; "nested" fields
// hold their sub-fields. A value type.
struct FieldDefinition {
    QString name;            // the JSON key
    QString type;            // "int", "double", "bool", "String", "List", a class name, or "nested"
    QString label;           // formatFieldLabel of the key
    bool isRequired = false; // the sample value was not null
    std::optional<std::vector<FieldDefinition>> children;

    bool isNested() const { return type == QLatin1String("nested"); }

    // Validator: the input's text in, an error text or nothing out.
    using Validator = std::function<std::optional<QString>(const QString &)>;
    // The input of a non-nested field bound to controller (which it takes
    // over): a switch row for "bool", a labelled text input otherwise.
    PreviewFormField *createFormField(QLineEdit *controller, Validator validator, QWidget *parent = nullptr) const;

    // A schema entry as a definition ("nested" when it has fields), labelled
    // as the generated form labels it (DartNames::label).
    static FieldDefinition fromSchemaEntry(const QString &key, const Field &field);
    static std::vector<FieldDefinition> fromSchema(const Schema &schema);
};
