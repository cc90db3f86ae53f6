/*
 * Turns a schema into preview field definitions and picks the input widget for each.
 * fromSchemaEntry and fromSchema call each other, so nested objects become a tree as deep as the
 * schema.
 */
#include "screens/codegen/field_definition.h"

#include "generators/utils/dart_names.h"
#include "screens/codegen/preview_form_field.h"

PreviewFormField *FieldDefinition::createFormField(QLineEdit *controller, Validator validator, QWidget *parent) const {
    // Matching is exact, so a type outside these three, such as "String" or "List", falls through
    // to a plain text input.
    const auto kind = type == u"bool"     ? PreviewFormField::Kind::Switch
                      : type == u"int"    ? PreviewFormField::Kind::Integer
                      : type == u"double" ? PreviewFormField::Kind::Decimal
                                          : PreviewFormField::Kind::Text;
    return new PreviewFormField(kind, label, controller, std::move(validator), parent);
}

FieldDefinition FieldDefinition::fromSchemaEntry(const QString &key, const Field &field) {
    FieldDefinition definition{key, field.hasFields() ? QStringLiteral("nested") : field.type, DartNames::label(key),
                               !field.isNullable, std::nullopt};
    // Without sub-fields, children stays nullopt.
    if (field.hasFields()) definition.children = fromSchema(*field.fields);
    return definition;
}

std::vector<FieldDefinition> FieldDefinition::fromSchema(const Schema &schema) {
    std::vector<FieldDefinition> definitions;
    for (const auto &[key, field] : schema) definitions.push_back(fromSchemaEntry(key, field));
    return definitions;
}
