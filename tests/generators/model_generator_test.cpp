/*
 * Checks the Dart model classes generated from JSON samples, in two variants: a plain class with
 * handwritten-style fromJson and toJson, and a freezed class that leaves this work to generated
 * part files. Some tests compare the whole text or single whole lines, others pull out the class
 * names to check which classes exist and in which order. The part-file test goes further and scans
 * the Dart text for private names, since a wrong one would surface only when the model is
 * compiled.
 */
#include "generators/utils/model_generator.h"

#include "generator_test_support.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString model(const char *json, bool freezed = false, const QString &name = "User") {
    return ModelGenerator(name, schemaOf(json), freezed).generate();
}

// Takes the second word of lines that start with class in the first column, so it works with or
// without a mixin after the name. Names are listed in the order of the text, and a class written
// twice appears twice.
QStringList classNames(const QString &text) {
    QStringList names;
    for (const QString &line : text.split(u'\n'))
        if (line.startsWith("class ")) names << line.section(u' ', 1, 1);
    return names;
}

} // namespace

TEST(ModelGenerator, DecodingAndEncodingExpressionPerKindOfField) {
    struct Case {
        const char *json;
        // The member name comes from splitting the key into words, and a capital does not start a
        // new word: first_name gives firstName, but firstName gives firstname.
        QString declaration;
        // The lookup uses the key exactly as the sample has it, escaped as string content; an
        // unescaped $ would start an interpolation in Dart. Lists go through List<dynamic>, which
        // is what Dart's JSON decoder yields, and are then cast or mapped element by element,
        // because a direct cast to List<String> would fail at run time.
        QString decoding;
        // Scalars and lists of scalars are already valid JSON values and are passed on as they
        // are; objects, alone or in a list, must be turned into maps by their own toJson.
        QString encoding;
    };
    const Case cases[] = {
        {R"({"id": 1})", "  final int id;", "      id: json['id'] as int,", "      'id': id,"},
        {R"({"price": 2.5})", "  final double price;", "      price: json['price'] as double,",
         "      'price': price,"},
        {R"({"ok": false})", "  final bool ok;", "      ok: json['ok'] as bool,", "      'ok': ok,"},
        {R"({"first_name": "A"})", "  final String firstName;", "      firstName: json['first_name'] as String,",
         "      'first_name': firstName,"},
        {R"({"firstName": "A"})", "  final String firstname;", "      firstname: json['firstName'] as String,",
         "      'firstName': firstname,"},
        {R"({"note": null})", "  final String? note;", "      note: json['note'] as String?,", "      'note': note,"},
        {R"({"tags": ["a"]})", "  final List<String> tags;",
         "      tags: (json['tags'] as List<dynamic>).cast<String>(),", "      'tags': tags,"},
        {R"({"any": []})", "  final List<dynamic> any;", "      any: (json['any'] as List<dynamic>).cast<dynamic>(),",
         "      'any': any,"},
        {R"({"items": [{"sku": "A"}]})", "  final List<Items> items;",
         "      items: (json['items'] as List<dynamic>).map((e) => Items.fromJson(e as Map<String, "
         "dynamic>)).toList(),",
         "      'items': items.map((e) => e.toJson()).toList(),"},
        {R"({"home_address": {"city": "X"}})", "  final HomeAddress homeAddress;",
         "      homeAddress: HomeAddress.fromJson(json['home_address'] as Map<String, dynamic>),",
         "      'home_address': homeAddress.toJson(),"},
        // Names Dart would refuse are mended; the JSON key stays as it is, as string content.
        {R"({"class": 1})", "  final int class_;", "      class_: json['class'] as int,", "      'class': class_,"},
        {R"({"2fa": true})", "  final bool $2fa;", "      $2fa: json['2fa'] as bool,", "      '2fa': $2fa,"},
        {R"({"created-at": "x"})", "  final String createdAt;", "      createdAt: json['created-at'] as String,",
         "      'created-at': createdAt,"},
        {R"({"$ref": "x"})", "  final String $ref;", "      $ref: json['\\$ref'] as String,", "      '\\$ref': $ref,"},
        {R"({"it's": 1})", "  final int it_s;", "      it_s: json['it\\'s'] as int,", "      'it\\'s': it_s,"},
        {R"({"2nd": {"a": 1}})", "  final $2nd $2nd;",
         "      $2nd: $2nd.fromJson(json['2nd'] as Map<String, dynamic>),", "      '2nd': $2nd.toJson(),"},
    };
    for (const auto &c : cases) {
        const QString text = model(c.json);
        SCOPED_TRACE(c.json);
        EXPECT_TRUE(hasLine(text, c.declaration));
        EXPECT_TRUE(hasLine(text, c.decoding));
        EXPECT_TRUE(hasLine(text, c.encoding));
    }
}

TEST(ModelGenerator, PlainVariantKeepsTheAnnotationImportAndHasNoParts) {
    const QString text = model(R"({"id": 1})");
    // The class must follow the import after a single blank line, which leaves no room for part
    // lines or a second import.
    EXPECT_TRUE(text.startsWith("import 'package:freezed_annotation/freezed_annotation.dart';\n\nclass User {\n"));
    EXPECT_FALSE(text.contains("part '"));
    EXPECT_TRUE(text.endsWith("    };\n  }\n}\n"));
}

TEST(ModelGenerator, EmptySchemaGivesAnEmptyClass) {
    // With no fields the separators remain: the blank line where the members would stand, and each
    // bracket pair open on one line and closed on the next.
    EXPECT_EQ(model("{}"), "import 'package:freezed_annotation/freezed_annotation.dart';\n\n"
                           "class User {\n\n"
                           "  const User({\n  });\n\n"
                           "  factory User.fromJson(Map<String, dynamic> json) {\n    return User(\n    );\n  }\n\n"
                           "  Map<String, dynamic> toJson() {\n    return {\n    };\n  }\n}\n");
}

TEST(ModelGenerator, FreezedVariantNamesItsPartsAfterTheSnakeCaseModelName) {
    // The sample covers three kinds of parameter: first_name needs a @JsonKey as its member is
    // firstName, while note and tags are named like their keys. A nullable field is still
    // required, so a caller has to pass null explicitly.
    const QString text = model(R"({"first_name": "A", "note": null, "tags": [1]})", true, "UserProfile");
    // The part names must match the file the model is saved in, which the other generators import
    // as user_profile.dart, because Dart's code generators name their output after the source
    // file.
    EXPECT_EQ(text, "import 'package:freezed_annotation/freezed_annotation.dart';\n"
                    "import 'package:flutter/foundation.dart';\n\n"
                    "part 'user_profile.freezed.dart';\n"
                    "part 'user_profile.g.dart';\n\n"
                    "@freezed\n"
                    "class UserProfile with _$UserProfile {\n"
                    "  const factory UserProfile({\n"
                    "    @JsonKey(name: 'first_name') required String firstName,\n"
                    "    required String? note,\n"
                    "    required List<int> tags,\n"
                    "  }) = _UserProfile;\n\n"
                    "  factory UserProfile.fromJson(Map<String, dynamic> json) =>\n"
                    "      _$UserProfileFromJson(json);\n"
                    "}\n");
}

// The package's decoder reads each member under its own name; a key the
// member is not named exactly after must be given to it, or it is never read.
TEST(ModelGenerator, FreezedVariantNamesEveryKeyThatDiffersFromItsMember) {
    struct Case {
        const char *json;
        QString parameter;
    };
    // The test is plain equality of key and member. createdAt is a valid Dart name, yet it needs
    // the annotation because the member becomes createdat; $ref needs none, since its member is
    // the same text and escaping matters just inside string literals.
    const Case cases[] = {
        {R"({"id": 1})", "    required int id,"},
        {R"({"in_stock": true})", "    @JsonKey(name: 'in_stock') required bool inStock,"},
        {R"({"first-name": "A"})", "    @JsonKey(name: 'first-name') required String firstName,"},
        {R"({"createdAt": "x"})", "    @JsonKey(name: 'createdAt') required String createdat,"},
        {R"({"class": 1})", "    @JsonKey(name: 'class') required int class_,"},
        {R"({"2fa": true})", "    @JsonKey(name: '2fa') required bool $2fa,"},
        {R"({"it's": null})", "    @JsonKey(name: 'it\\'s') required String? it_s,"},
        {R"({"$ref": "x"})", "    required String $ref,"},
        {R"({"home_address": {"zip_code": 1}})",
         "    @JsonKey(name: 'home_address') required HomeAddress homeAddress,"},
        {R"({"line_items": [{"sku": "A"}]})", "    @JsonKey(name: 'line_items') required List<LineItems> lineItems,"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_TRUE(hasLine(model(c.json, true), c.parameter));
    }
    // Nested classes too.
    EXPECT_TRUE(hasLine(model(R"({"home_address": {"zip_code": 1}})", true),
                        "    @JsonKey(name: 'zip_code') required int zipCode,"));
}

// The part files that the package's code generators write define, for each
// annotated class N, the mixin _$N and the class _N (freezed, in
// N.freezed.dart) and the function _$NFromJson (json_serializable, in
// N.g.dart); that is all they define. A model referring to any other
// generated name does not compile once they are written.
TEST(ModelGenerator, FreezedVariantRefersOnlyToNamesThePartFilesDefine) {
    // Matches a single-quoted Dart literal, stepping over escaped quotes. Literals are removed
    // before the scan, because the underscores in keys and file names are not references.
    const QRegularExpression stringLiteral(R"('(?:[^'\\]|\\.)*')");
    // The lookbehind accepts an underscore only at the start of an identifier, so one inside a
    // longer name is passed over. Dotted parts are captured along with the name: a call such as
    // _Foo.bar would be listed whole and fail the comparison.
    const QRegularExpression generatedName(R"((?<![\w$])_[\w$]*(?:\.[\w$]+)*)");
    const QRegularExpression annotatedClass(R"(@freezed\nclass (\S+) )");
    for (const char *json : {R"({"id": 1})", R"({"first_name": "A", "address": {"geo": {"lat": 1.5}}})",
                             R"({"items": [{"sku": "A", "tag": {"x": 1}}], "class": "c"})", "{}"}) {
        SCOPED_TRACE(json);
        const QString text = model(json, true, "UserProfile");
        QStringList expected;
        for (const auto &match : annotatedClass.globalMatch(text)) {
            const QString n = match.captured(1);
            // For a class Address this adds _$Address, _Address and _$AddressFromJson.
            expected << "_$" + n << "_" + n << "_$" + n + "FromJson";
        }
        // If the pattern stopped matching the generated layout, two empty lists could compare
        // equal and the test would check nothing.
        ASSERT_FALSE(expected.isEmpty());
        QStringList referenced;
        // The literals are removed from a copy.
        for (const auto &match : generatedName.globalMatch(QString(text).remove(stringLiteral)))
            referenced << match.captured();
        // The text may use a name several times and in another order than the list built above, so
        // duplicates go and both sides are sorted. Equality then works both ways: an unknown name
        // fails, and so does a defined one that the model does not use.
        referenced.removeDuplicates();
        referenced.sort();
        expected.sort();
        EXPECT_EQ(referenced, expected);
    }
}

TEST(ModelGenerator, NestedClassesComeDepthFirstBeforeTheMainClass) {
    const QString text =
        model(R"({"address": {"geo": {"lat": 1.5}}, "items": [{"sku": "A", "tag": {"x": 1}}], "n": 1})");
    // Address is followed by its own Geo before Items is reached, and the elements of a list are
    // descended into the same way. The scalar n adds no class, and the model itself comes last.
    EXPECT_EQ(classNames(text), QStringList({"Address", "Geo", "Items", "Tag", "User"}));
    EXPECT_TRUE(hasLine(text, "  final List<Items> items;"));
}

TEST(ModelGenerator, SameClassNameTwiceGivesOneClassShapedLikeTheLastAtTheFirstPosition) {
    // The first address fixes the place of the class, right after Home; the second one, under
    // work, replaces its fields, so street gives way to zip.
    const QString text = model(R"({"home": {"address": {"street": "s"}}, "work": {"address": {"zip": 1}}})");
    EXPECT_EQ(classNames(text), QStringList({"Home", "Address", "Work", "User"}));
    // This slice relies on Work directly following Address, as the order checked above guarantees
    // when that check holds.
    const QStringList address = linesBetween(text, "class Address {", "class Work {");
    EXPECT_TRUE(address.contains("  final int zip;"));
    EXPECT_FALSE(address.contains("  final String street;"));
}

TEST(ModelGenerator, NestedClassNamedLikeTheModelIsNotTreatedSpecially) {
    EXPECT_EQ(classNames(model(R"({"user": {"a": 1}})")), QStringList({"User", "User"}));
}
