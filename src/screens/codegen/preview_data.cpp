#include "screens/codegen/preview_data.h"

#include <QStringList>

using json = nlohmann::ordered_json;

namespace {

json sampleValue(const Field &field) {
    if (field.type == u"String") return "Sample";
    if (field.type == u"int") return 1;
    if (field.type == u"double") return 1.0;
    if (field.type == u"bool") return true;
    if (field.hasFields()) return PreviewData::sampleItem(*field.fields);
    return nullptr;
}

}  // namespace

std::optional<QString> PreviewData::findListField(const Schema &schema) {
    for (const auto &[key, field] : schema)
        if (field.isList) return key;
    return std::nullopt;
}

json PreviewData::sampleItem(const Schema &schema) {
    json item = json::object();
    for (const auto &[key, field] : schema) item[key.toStdString()] = sampleValue(field);
    return item;
}

std::optional<json> PreviewData::compute(const json &document, const Schema &schema,
                                         const std::optional<QString> &listField) {
    if (!document.is_object()) return std::nullopt;
    if (!listField) return json::array({document, document, document});
    const json &array = document.at(listField->toStdString());
    const json first = array.empty() ? sampleItem(schema) : array.front();
    json records = json::array({first});
    if (first.is_object()) {
        records.push_back(first);
        records.push_back(first);
    }
    // Every other key copied as it is; the (possibly large) array is never copied.
    json data = json::object();
    for (const auto &[key, value] : document.items())
        data[key] = &value == &array ? std::move(records) : value;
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

QString PreviewData::text(const json &value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_array()) {
        QStringList parts;
        for (const json &element : value) parts << text(element);
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    if (value.is_object()) {
        QStringList parts;
        for (const auto &[key, element] : value.items()) parts << QString::fromStdString(key) + QStringLiteral(": ") + text(element);
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    return QString::fromStdString(value.dump());
}
