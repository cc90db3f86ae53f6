/*
 * Builds the Dart source of a model as one string: imports, a class per nested object schema, then
 * the main class. The nested schemas are gathered first, and writeClass then sends each of them
 * and the root through the same writer, plain or freezed. Both writers get the declared type of a
 * field from typeText, while only the plain one spells out the JSON conversion. The gathered
 * schemas are bare pointers into m_schema, itself a reference, so the caller's schema must outlive
 * generate().
 */
#include "generators/utils/model_generator.h"

#include "generators/utils/dart_names.h"
#include "generators/utils/string_utils.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

QString typeText(const Field &field) {
    // Lists are handled first because their type is only the word "List"; the element type must
    // come from itemType, as in List<String> for ["a"]. A list gets no "?" even if isNullable were
    // set.
    if (field.isList) return u"List<"_s + field.itemType.value_or(u"dynamic"_s) + u">"_s;
    return field.isNullable ? field.type + u"?"_s : field.type;
}

// Gives the right-hand side of a constructor argument, closing comma included. The list cases come
// first because an object array also has fields and would otherwise be decoded as a single object.
QString decodeExpression(const QString &key, const Field &field) {
    const QString e = u"json['"_s + DartNames::stringContent(key) + u"']"_s;
    // Dart's cast wraps the list and checks elements as they are read, so a wrong element type
    // shows up on access and not in fromJson.
    if (field.isList && !field.hasFields())
        return u"("_s + e + u" as List<dynamic>).cast<"_s + field.itemType.value_or(u"dynamic"_s) + u">(),"_s;
    if (field.isList)
        return u"("_s + e + u" as List<dynamic>).map((e) => "_s + field.itemType.value_or(QString()) +
               u".fromJson(e as Map<String, dynamic>)).toList(),"_s;
    if (field.hasFields()) return field.type + u".fromJson("_s + e + u" as Map<String, dynamic>),"_s;
    if (field.isNullable) return e + u" as "_s + field.type + u"?,"_s;
    return e + u" as "_s + field.type + u","_s;
}

// Mirrors decodeExpression: whatever was built through fromJson goes back through toJson, and
// scalars and scalar lists pass unchanged.
QString encodeExpression(const QString &member, const Field &field) {
    if (field.hasFields() && !field.isList) return member + u".toJson(),"_s;
    if (field.hasFields()) return member + u".map((e) => e.toJson()).toList(),"_s;
    return member + u","_s;
}

// The nested classes in order of first appearance: class name -> schema. A
// name met again keeps its first position and takes the schema met last.
class NestedModels {
public:
    void record(const QString &name, const Schema *schema) {
        const auto it = m_index.constFind(name);
        if (it != m_index.cend()) {
            // Replacing in place keeps one class per name, since Dart rejects a second
            // declaration. With A, B and A again, the order stays A, B and slot 0 points to the
            // later schema.
            m_order[*it].second = schema;
            return;
        }
        // The size before the append is the new entry's position. Entries are never removed or
        // moved, so stored positions stay valid.
        m_index.insert(name, m_order.size());
        m_order.emplace_back(name, schema);
    }
    const std::vector<std::pair<QString, const Schema *>> &classes() const { return m_order; }

private:
    std::vector<std::pair<QString, const Schema *>> m_order;
    QHash<QString, std::size_t> m_index;
};

// Depth first, parent before children.
void findNestedModels(const Schema &schema, NestedModels &found) {
    for (const auto &[key, field] : schema) {
        if (!field.hasFields()) continue;
        // For an object array the class name is in itemType, as type holds only "List".
        found.record(field.isList ? field.itemType.value_or(QString()) : field.type, field.fields.get());
        findNestedModels(*field.fields, found);
    }
}

} // namespace

ModelGenerator::ModelGenerator(QString modelName, const Schema &schema, bool useFreezed)
    : m_modelName(std::move(modelName)), m_schema(schema), m_useFreezed(useFreezed) {}

QString ModelGenerator::generate() const {
    QString out;
    out += u"import 'package:freezed_annotation/freezed_annotation.dart';\n"_s;
    if (m_useFreezed) {
        const QString s = StringUtils::snakeCase(m_modelName);
        out += u"import 'package:flutter/foundation.dart';\n\n"_s;
        // Dart wants part directives after all imports, so these lines come last. They use the
        // snake-case model name, which the saved file must share for the generated parts to match.
        out += u"part '"_s + s + u".freezed.dart';\n"_s;
        out += u"part '"_s + s + u".g.dart';\n"_s;
    }
    out += u"\n"_s;

    NestedModels nested;
    findNestedModels(m_schema, nested);
    for (const auto &[name, schema] : nested.classes()) {
        writeClass(out, name, *schema);
        out += u"\n"_s;
    }
    writeClass(out, m_modelName, m_schema);
    return out;
}

void ModelGenerator::writeClass(QString &out, const QString &name, const Schema &schema) const {
    if (m_useFreezed)
        writeFreezedModel(out, name, schema);
    else
        writeRegularModel(out, name, schema);
}

void ModelGenerator::writeRegularModel(QString &out, const QString &name, const Schema &schema) {
    out += u"class "_s + name + u" {\n"_s;
    for (const auto &[key, field] : schema)
        out += u"  final "_s + typeText(field) + u" "_s + DartNames::memberName(key) + u";\n"_s;

    out += u"\n  const "_s + name + u"({\n"_s;
    // Nullable fields are required too, so a caller has to pass null explicitly.
    for (const auto &[key, field] : schema) out += u"    required this."_s + DartNames::memberName(key) + u",\n"_s;
    out += u"  });\n"_s;

    out += u"\n  factory "_s + name + u".fromJson(Map<String, dynamic> json) {\n"_s;
    out += u"    return "_s + name + u"(\n"_s;
    for (const auto &[key, field] : schema)
        out += u"      "_s + DartNames::memberName(key) + u": "_s + decodeExpression(key, field) + u"\n"_s;
    out += u"    );\n  }\n"_s;

    out += u"\n  Map<String, dynamic> toJson() {\n    return {\n"_s;
    // The map key is the raw sample key, escaped for a Dart literal, while the value reads the
    // member; this keeps the JSON names intact when the two differ.
    for (const auto &[key, field] : schema)
        out += u"      '"_s + DartNames::stringContent(key) + u"': "_s +
               encodeExpression(DartNames::memberName(key), field) + u"\n"_s;
    out += u"    };\n  }\n}\n"_s;
}

void ModelGenerator::writeFreezedModel(QString &out, const QString &name, const Schema &schema) {
    out += u"@freezed\n"_s;
    out += u"class "_s + name + u" with _$"_s + name + u" {\n"_s;
    out += u"  const factory "_s + name + u"({\n"_s;
    for (const auto &[key, field] : schema) {
        const QString member = DartNames::memberName(key);
        // The package's generated decoder reads the member's own name unless told the key.
        const QString jsonKey =
            member == key ? QString() : u"@JsonKey(name: '"_s + DartNames::stringContent(key) + u"') "_s;
        // jsonKey carries its own trailing space, so the line is spaced correctly with or without
        // the annotation.
        out += u"    "_s + jsonKey + u"required "_s + typeText(field) + u" "_s + member + u",\n"_s;
    }
    out += u"  }) = _"_s + name + u";\n"_s;
    out += u"\n  factory "_s + name + u".fromJson(Map<String, dynamic> json) =>\n"_s;
    out += u"      _$"_s + name + u"FromJson(json);\n"_s;
    out += u"}\n"_s;
}
