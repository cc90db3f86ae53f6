#include "generators/utils/json_schema_parser.h"

#include "generator_test_support.h"
#include "base/errors.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Expected {
    QString key;
    QString type;
    std::optional<QString> itemType;
    bool isNullable;
    bool isList;
    bool hasFields;
};

void expectSchema(const Schema &schema, const std::vector<Expected> &expected) {
    ASSERT_EQ(schema.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto &[key, field] = schema[i];
        const Expected &e = expected[i];
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_EQ(key, e.key);
        EXPECT_EQ(field.type, e.type);
        EXPECT_EQ(field.itemType, e.itemType);
        EXPECT_EQ(field.isNullable, e.isNullable);
        EXPECT_EQ(field.isList, e.isList);
        EXPECT_EQ(field.hasFields(), e.hasFields);
    }
}

}  // namespace

TEST(JsonSchemaParser, InfersTypesInDocumentOrder) {
    const Schema schema = schemaOf(R"({"id": 1, "price": 9.5, "active": true, "name": "a", "note": null,
        "whole": 1.0, "exp": 1e3, "neg": -4, "meta": {"k": 1}})");
    expectSchema(schema, {
                             {"id", "int", {}, false, false, false},
                             {"price", "double", {}, false, false, false},
                             {"active", "bool", {}, false, false, false},
                             {"name", "String", {}, false, false, false},
                             {"note", "String", {}, true, false, false},
                             {"whole", "double", {}, false, false, false},
                             {"exp", "double", {}, false, false, false},
                             {"neg", "int", {}, false, false, false},
                             {"meta", "Meta", {}, false, false, true},
                         });
}

TEST(JsonSchemaParser, ArraysLookAtTheirFirstElementOnly) {
    const Schema schema = schemaOf(R"({"empty": [], "nulls": [null, 1], "mixed": ["a", 2], "grid": [[1], [2]],
        "ints": [1, "x"], "reals": [0.5], "flags": [false],
        "items": [{"sku": "A"}, {"qty": 2}]})");
    expectSchema(schema, {
                             {"empty", "List", "dynamic", false, true, false},
                             {"nulls", "List", "dynamic", false, true, false},
                             {"mixed", "List", "String", false, true, false},
                             {"grid", "List", "dynamic", false, true, false},
                             {"ints", "List", "int", false, true, false},
                             {"reals", "List", "double", false, true, false},
                             {"flags", "List", "bool", false, true, false},
                             {"items", "List", "Items", false, true, true},
                         });
    expectSchema(*schema.back().second.fields, {{"sku", "String", {}, false, false, false}});
}

TEST(JsonSchemaParser, NestedClassNamesComeFromTheKeyAlone) {
    const Schema schema = schemaOf(R"({"user_profile": {"home_address": {"street": "s"}}, "address": {"x": 1}})");
    ASSERT_EQ(schema.size(), 2u);
    EXPECT_EQ(schema[0].second.type, "UserProfile");
    EXPECT_EQ(schema[0].second.fields->front().second.type, "HomeAddress");
    EXPECT_EQ(schema[1].second.type, "Address");
}

TEST(JsonSchemaParser, NonObjectDocumentsGiveAnEmptySchema) {
    for (const char *json : {"[1, 2]", "\"text\"", "3", "null", "true", "[{\"a\": 1}]"})
        EXPECT_TRUE(schemaOf(json).empty()) << json;
}

TEST(JsonSchemaParser, KeysThatCannotBeNamedFailOnlyWhereAClassIsNeeded) {
    EXPECT_THROW(schemaOf(R"({"_meta": {"a": 1}})"), RangeError);
    EXPECT_THROW(schemaOf(R"({"a..b": [{"a": 1}]})"), RangeError);
    EXPECT_THROW(schemaOf(R"({"": {}})"), RangeError);
    EXPECT_NO_THROW(schemaOf(R"({"_id": 1, "a..b": [1], "": null})"));
}

TEST(JsonSchemaParser, FieldTextFormListsEveryMember) {
    const Schema schema = schemaOf(R"({"note": null, "items": [{"sku": "A"}]})");
    EXPECT_EQ(schema[0].second.toString(),
              "Field(type: String, fields: null, itemType: null, isNullable: true, isList: false)");
    EXPECT_EQ(schema[1].second.toString(),
              "Field(type: List, fields: {sku: Field(type: String, fields: null, itemType: null, isNullable: false, "
              "isList: false)}, itemType: Items, isNullable: false, isList: true)");
}

TEST(JsonSchemaParser, DecodeKeepsKeyOrderAndTheLastOfDuplicateKeys) {
    const Schema schema = schemaOf(R"({"z": 1, "a": "x", "z": "y"})");
    ASSERT_EQ(schema.size(), 2u);
    EXPECT_EQ(schema[0].first, "z");
    EXPECT_EQ(schema[0].second.type, "String");
    EXPECT_EQ(schema[1].first, "a");
}

TEST(JsonSchemaParser, DecodeReportsInvalidJsonAsAFormatException) {
    for (const char *text : {"", "{", "{\"a\": }", "{'a': 1}", "{\"a\": \"\xff\"}", "{\"a\": 7e666}"}) {
        try {
            JsonSchemaParser::decode(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const FormatException &error) {
            EXPECT_TRUE(error.toString().startsWith("FormatException: ")) << error.what();
        }
    }
}

// The generators walk the schema recursively; absurdly deep samples are
// refused instead of exhausting the stack.
TEST(JsonSchemaParser, RefusesObjectsNestedBeyondTheLimit) {
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "{\"a\":";
        text += "1";
        text.append(depth, '}');
        return text;
    };
    EXPECT_NO_THROW(JsonSchemaParser::parse(JsonSchemaParser::decode(nested(JsonSchemaParser::maxDepth))));
    EXPECT_THROW(JsonSchemaParser::parse(JsonSchemaParser::decode(nested(JsonSchemaParser::maxDepth + 1))),
                 FormatException);
    EXPECT_THROW(JsonSchemaParser::parse(JsonSchemaParser::decode(nested(100000))), FormatException);
}
