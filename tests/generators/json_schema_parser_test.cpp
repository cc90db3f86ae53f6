/*
 * Feeds JSON texts through JsonSchemaParser's decode and parse and checks the resulting Schema, an
 * ordered sequence of pairs of key and Field. The accepting tests look at inferred types, class
 * names and key order; expectSchema compares one level, and deeper levels are reached through a
 * field's own fields. The refusing tests expect a FormatException, from decode for malformed or
 * too deeply nested text and from parse for a document that was put together without decode.
 */
#include "generators/utils/json_schema_parser.h"

#include "generator_test_support.h"
#include "base/errors.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// One row for one field of a single level. It records whether the field has nested fields but not
// which ones; a test that cares about those calls expectSchema again on the nested schema. An
// empty itemType is expected for anything that is not a list.
struct Expected {
    QString key;
    QString type;
    std::optional<QString> itemType;
    bool isNullable;
    bool isList;
    bool hasFields;
};

void expectSchema(const Schema &schema, const std::vector<Expected> &expected) {
    // The loop below indexes schema by the length of expected, so a size mismatch has to stop
    // here. ASSERT_EQ leaves just this helper; the calling test goes on.
    ASSERT_EQ(schema.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto &[key, field] = schema[i];
        const Expected &e = expected[i];
        // Failures are reported at the shared lines below, so the key is needed to tell which row
        // went wrong.
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_EQ(key, e.key);
        EXPECT_EQ(field.type, e.type);
        EXPECT_EQ(field.itemType, e.itemType);
        EXPECT_EQ(field.isNullable, e.isNullable);
        EXPECT_EQ(field.isList, e.isList);
        EXPECT_EQ(field.hasFields(), e.hasFields);
    }
}

} // namespace

TEST(JsonSchemaParser, InfersTypesInDocumentOrder) {
    // The type of a number follows how it is written, not its value: 1.0 and 1e3 are whole but
    // become double, while 1 and -4 become int. A null gives no type to go by and becomes a
    // nullable String.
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
    // The type is List throughout and the element type sits in itemType. An empty array, or one
    // whose first element is null or another array, gives dynamic; ["a", 2] gives String because
    // the 2 is not looked at.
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
    // The items key comes last in the sample, so back() reaches it. Its fields hold sku but not
    // qty, which appears in the second element.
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
    // The last sample matters: an array of objects under a key is descended into, but one at the
    // top of the document is not.
    for (const char *json : {"[1, 2]", "\"text\"", "3", "null", "true", "[{\"a\": 1}]"})
        EXPECT_TRUE(schemaOf(json).empty()) << json;
}

// Keys the naming rule cannot name (an empty segment) still give their class
// a Dart name: the key itself, mended like any awkward name.
TEST(JsonSchemaParser, KeysWithEmptySegmentsStillNameTheirClasses) {
    const Schema schema = schemaOf(R"({"_meta": {"a": 1}, "a..b": [{"a": 1}], "": {}, "x_": {}, "__v": [{}]})");
    QStringList classes;
    // For a list the class name is in itemType, as type just says List; all the samples hold
    // objects, so there is a name either way.
    for (const auto &[key, field] : schema) classes << (field.isList ? *field.itemType : field.type);
    EXPECT_EQ(classes, QStringList({"$_meta", "a__b", "$", "x_", "$__v"}));
    EXPECT_EQ(schema[0].first, "_meta") << "the key stays exact";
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
    // The repeated z keeps its first place but takes its last value: "y" makes it a String ahead
    // of a, where the 1 would have made it an int.
    const Schema schema = schemaOf(R"({"z": 1, "a": "x", "z": "y"})");
    ASSERT_EQ(schema.size(), 2u);
    EXPECT_EQ(schema[0].first, "z");
    EXPECT_EQ(schema[0].second.type, "String");
    EXPECT_EQ(schema[1].first, "a");
}

TEST(JsonSchemaParser, DecodeReportsInvalidJsonAsAFormatException) {
    // The last two samples are well-formed in structure but hold a byte that is not valid UTF-8
    // and a number too large for a double. The JSON library reports the latter with a different
    // exception type than a syntax error, and decode must turn both into a FormatException.
    for (const char *text : {"", "{", "{\"a\": }", "{'a': 1}", "{\"a\": \"\xff\"}", "{\"a\": 7e666}"}) {
        try {
            JsonSchemaParser::decode(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const FormatException &error) {
            EXPECT_TRUE(error.toString().startsWith("FormatException: ")) << error.what();
        }
    }
}

// The generators walk the schema recursively and the model library keeps the
// sample in the record store: absurdly deep samples are refused, whether the
// nesting is of objects, of arrays, or hidden where the schema never looks.
TEST(JsonSchemaParser, RefusesNestingBeyondTheLimit) {
    const auto objects = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "{\"a\":";
        text += "1";
        text.append(depth, '}');
        return text;
    };
    // The outer object counts as a level, so depth - 1 arrays make up the rest: depth 3 gives
    // {"a": [[]]}.
    const auto arrays = [](int depth) {
        return "{\"a\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    // Object and outer array take two levels, so depth must be at least 2. At depth 3 this gives
    // {"a": [1, []]}: the 1 decides the element type, and the nesting sits behind it.
    const auto second = [](int depth) {
        return "{\"a\": [1, " + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "]}";
    };
    const int limit = JsonSchemaParser::maxDepth;
    for (const auto &[what, nested] : std::vector<std::pair<const char *, std::function<std::string(int)>>>{
             {"objects", objects}, {"arrays", arrays}, {"arrays behind the first element", second}}) {
        SCOPED_TRACE(what);
        EXPECT_NO_THROW(JsonSchemaParser::parse(JsonSchemaParser::decode(nested(limit))));
        // One above the limit pins the boundary; the large depths could exhaust the stack of code
        // that recurses once per level, which would end the test program instead of failing a
        // test.
        for (const int depth : {limit + 1, 600, 100000}) {
            try {
                JsonSchemaParser::decode(nested(depth));
                ADD_FAILURE() << depth << " levels decoded";
            } catch (const FormatException &error) {
                // The limit is spelled out here, while the depths above come from maxDepth, so a
                // change of that constant means revisiting this text.
                EXPECT_EQ(error.message(), "Sample document nests objects and arrays deeper than 256 levels");
            }
        }
        // A document that did not come from decode (a stored one) is checked too.
        nlohmann::ordered_json document = JsonSchemaParser::decode(nested(limit));
        // A braced pair led by a string becomes an object, so the wrapper adds one level to a
        // document already at the limit: 257 in all.
        document = nlohmann::ordered_json{{"wrap", document}};
        EXPECT_THROW(JsonSchemaParser::parse(document), FormatException);
    }
}
