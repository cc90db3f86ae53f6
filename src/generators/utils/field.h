#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Field;

// The schema: JSON key (exactly as written in the sample) to its Field, in the
// sample's key order. Keys are unique because a JSON object's keys are.
using Schema = std::vector<std::pair<QString, Field>>;

// One key of a sample document, as inferred by JsonSchemaParser. A value type;
// nested schemas are shared and never changed after parsing.
class Field {
public:
    QString type;                         // "int", "double", "bool", "String", "List" or a class name
    std::shared_ptr<const Schema> fields; // nested object, or first element of an object array
    std::optional<QString> itemType;      // element type of an array
    bool isNullable = false;              // the sample value was null
    bool isList = false;                  // the sample value was an array

    bool hasFields() const { return fields != nullptr; }

    // Diagnostic text: "Field(type: ..., fields: ..., itemType: ..., isNullable: ..., isList: ...)".
    QString toString() const;
};

// Diagnostic text of a schema: "{key: Field(...), ...}".
QString schemaToString(const Schema &schema);
