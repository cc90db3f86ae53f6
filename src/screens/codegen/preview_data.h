#pragma once

#include "generators/utils/field.h"
#include "screens/codegen/field_definition.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// The sample records of the live preview, computed from the document and
// schema of the last generation. Pure functions.
class PreviewData {
public:
    // The first top-level key whose field is an array of objects (the
    // sample's records), if any. An array of scalars or an empty one holds
    // no records: the document itself is then the record.
    static std::optional<QString> findListField(const Schema &schema);
    // The preview data for a document: with a list field, the document with
    // that array replaced by three copies of its first record; without one,
    // three copies of the document. Nothing when the document is not an
    // object (the previous data stays).
    static std::optional<nlohmann::ordered_json> compute(const nlohmann::ordered_json &document,
                                                         const std::optional<QString> &listField);
    // The records and field definitions that the list preview shows.
    static std::vector<nlohmann::ordered_json> listRecords(const nlohmann::ordered_json &data,
                                                           const std::optional<QString> &listField);
    static std::vector<FieldDefinition> listFields(const Schema &schema, const std::optional<QString> &listField);

    // The text form of a value: numbers as written, texts bare, lists as
    // "[a, b]", maps as "{key: value, ...}", null as "null".
    static QString text(const nlohmann::ordered_json &value);
};
