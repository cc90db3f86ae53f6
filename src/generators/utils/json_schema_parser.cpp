#include "generators/utils/json_schema_parser.h"

#include "generators/utils/dart_names.h"
#include "generators/utils/string_utils.h"
#include "base/errors.h"

using namespace Qt::Literals::StringLiterals;
using nlohmann::ordered_json;

namespace {

QString scalarType(const ordered_json &value) {
    if (value.is_number_integer()) return u"int"_s;
    if (value.is_number()) return u"double"_s;
    if (value.is_boolean()) return u"bool"_s;
    if (value.is_string()) return u"String"_s;
    return u"dynamic"_s;  // null or a nested array
}

Schema parseObject(const ordered_json &object, int depth);

// The class of a nested object or of object-array elements, named after its key.
QString className(const QString &key) { return DartNames::identifier(StringUtils::generateClassName(key)); }

Field inferField(const QString &key, const ordered_json &value, int depth) {
    Field field;
    if (value.is_null()) {
        field.type = u"String"_s;
        field.isNullable = true;
    } else if (value.is_object()) {
        field.type = className(key);
        field.fields = std::make_shared<const Schema>(parseObject(value, depth + 1));
    } else if (value.is_array()) {
        field.type = u"List"_s;
        field.isList = true;
        if (value.empty()) {
            field.itemType = u"dynamic"_s;
        } else if (value.front().is_object()) {
            field.itemType = className(key);
            field.fields = std::make_shared<const Schema>(parseObject(value.front(), depth + 1));
        } else {
            field.itemType = scalarType(value.front());
        }
    } else {
        field.type = scalarType(value);
    }
    return field;
}

Schema parseObject(const ordered_json &object, int depth) {
    if (depth > JsonSchemaParser::maxDepth)
        throw FormatException(u"Sample document nests objects deeper than %1 levels"_s.arg(JsonSchemaParser::maxDepth));
    Schema schema;
    schema.reserve(object.size());
    for (const auto &[key, value] : object.items()) {
        QString name = QString::fromStdString(key);
        Field field = inferField(name, value, depth);
        schema.emplace_back(std::move(name), std::move(field));
    }
    return schema;
}

}  // namespace

Schema JsonSchemaParser::parse(const ordered_json &value) {
    if (!value.is_object()) return {};
    return parseObject(value, 1);
}

ordered_json JsonSchemaParser::decode(std::string_view text) {
    try {
        return ordered_json::parse(text);
    } catch (const ordered_json::exception &error) {  // syntax errors, but also numbers out of range
        throw FormatException(QString::fromUtf8(error.what()));
    }
}
