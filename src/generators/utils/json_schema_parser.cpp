/*
 * Turns sample JSON text into a schema in two steps: decode reads the text and parse infers one
 * Field per key. Inference is a mutual recursion, parseObject calling inferField for each value
 * and inferField calling back for a nested object. Both public methods check the nesting, so a
 * document that did not come from decode is bounded too before that recursion starts.
 */
#include "generators/utils/json_schema_parser.h"

#include "generators/utils/dart_names.h"
#include "base/errors.h"

using namespace Qt::Literals::StringLiterals;
using nlohmann::ordered_json;

namespace {

QString scalarType(const ordered_json &value) {
    // Tested before is_number, which is true for integers as well; in the other order 1 would
    // become a double.
    if (value.is_number_integer()) return u"int"_s;
    if (value.is_number()) return u"double"_s;
    if (value.is_boolean()) return u"bool"_s;
    if (value.is_string()) return u"String"_s;
    return u"dynamic"_s; // null or a nested array
}

Schema parseObject(const ordered_json &object);

// Whether objects and arrays nest deeper than `levels` in `value` (a value
// inside the document is one level deeper than the document). Looks no
// deeper than that, so the recursion is bounded too.
bool nestsDeeperThan(const ordered_json &value, int levels) {
    if (!value.is_structured()) return false;
    // An empty container still counts as a level: with levels = 1, {"a": 1} passes, while {"a":
    // {}} reaches this line with 0 and is too deep.
    if (levels == 0) return true;
    for (const ordered_json &inner : value)
        if (nestsDeeperThan(inner, levels - 1)) return true;
    return false;
}

void refuseDeepNesting(const ordered_json &document) {
    if (nestsDeeperThan(document, JsonSchemaParser::maxDepth))
        throw FormatException(
            u"Sample document nests objects and arrays deeper than %1 levels"_s.arg(JsonSchemaParser::maxDepth));
}

Field inferField(const QString &key, const ordered_json &value) {
    Field field;
    if (value.is_null()) {
        // A null shows nothing of the real type, so String stands in and isNullable records the
        // guess.
        field.type = u"String"_s;
        field.isNullable = true;
    } else if (value.is_object()) {
        field.type = DartNames::className(key);
        field.fields = std::make_shared<const Schema>(parseObject(value));
    } else if (value.is_array()) {
        // The type stays "List" even for an array of objects; the class name goes into itemType.
        // So "n": [1, 2] gives itemType int and no fields.
        field.type = u"List"_s;
        field.isList = true;
        if (value.empty()) {
            field.itemType = u"dynamic"_s;
        } else if (value.front().is_object()) {
            field.itemType = DartNames::className(key);
            field.fields = std::make_shared<const Schema>(parseObject(value.front()));
        } else {
            field.itemType = scalarType(value.front());
        }
    } else {
        field.type = scalarType(value);
    }
    return field;
}

Schema parseObject(const ordered_json &object) {
    Schema schema;
    schema.reserve(object.size());
    for (const auto &[key, value] : object.items()) {
        QString name = QString::fromStdString(key);
        Field field = inferField(name, value);
        schema.emplace_back(std::move(name), std::move(field));
    }
    return schema;
}

} // namespace

Schema JsonSchemaParser::parse(const ordered_json &value) {
    // Returns before the depth check, so a top-level array or scalar gives an empty schema however
    // deep it nests.
    if (!value.is_object()) return {};
    refuseDeepNesting(value);
    return parseObject(value);
}

ordered_json JsonSchemaParser::decode(std::string_view text) {
    ordered_json document;
    try {
        document = ordered_json::parse(text);
    } catch (const ordered_json::exception &error) { // syntax errors, but also numbers out of range
        throw FormatException(QString::fromUtf8(error.what()));
    }
    refuseDeepNesting(document);
    return document;
}
