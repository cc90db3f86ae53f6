/*
 * Prepares the preview's sample records from a JSON document. The key found by findListField is
 * handed to the other steps and must be the same for each: compute builds either an object holding
 * the repeated records or a bare array of three, and listRecords reads whichever shape that key
 * implies.
 */
#include "screens/codegen/preview_data.h"

#include <QStringList>

using json = nlohmann::ordered_json;

std::optional<QString> PreviewData::findListField(const Schema &schema) {
    for (const auto &[key, field] : schema)
        if (field.isList && field.hasFields()) return key;
    return std::nullopt;
}

std::optional<json> PreviewData::compute(const json &document, const std::optional<QString> &listField) {
    if (!document.is_object()) return std::nullopt;
    if (!listField) return json::array({document, document, document});
    // at() throws on a missing key or an empty array, so listField must name a non-empty array of
    // this document.
    const json &array = document.at(listField->toStdString());
    const json &first = array.at(0);
    // Every other key copied as it is; the (possibly large) array is never copied.
    json data = json::object();
    // Comparing addresses picks out the list entry without comparing contents.
    for (const auto &[key, value] : document.items())
        data[key] = &value == &array ? json::array({first, first, first}) : value;
    return data;
}

std::vector<json> PreviewData::listRecords(const json &data, const std::optional<QString> &listField) {
    const json &records = listField ? data.at(listField->toStdString()) : data;
    return std::vector<json>(records.begin(), records.end());
}

std::vector<FieldDefinition> PreviewData::listFields(const Schema &schema, const std::optional<QString> &listField) {
    if (!listField) return FieldDefinition::fromSchema(schema);
    for (const auto &[key, field] : schema)
        if (key == *listField && field.hasFields()) return FieldDefinition::fromSchema(*field.fields);
    return {};
}

// Works recursively: {"a": [1, "x"]} gives {a: [1, x]}, with the quotes dropped at every level.
QString PreviewData::text(const json &value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_array()) {
        QStringList parts;
        for (const json &element : value) parts << text(element);
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    if (value.is_object()) {
        QStringList parts;
        for (const auto &[key, element] : value.items())
            parts << QString::fromStdString(key) + QStringLiteral(": ") + text(element);
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    return QString::fromStdString(value.dump());
}
