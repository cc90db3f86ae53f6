#include "generators/utils/dart_names.h"

#include "generators/code_generator.h"
#include "generator_test_support.h"

#include <gtest/gtest.h>

TEST(DartNames, KeepsWorkingNamesAndMendsTheRest) {
    const std::pair<QString, QString> cases[] = {
        // Valid and unreserved: unchanged, whatever their style.
        {"firstName", "firstName"},
        {"user_id", "user_id"},
        {"_x", "_x"},
        {"$ref", "$ref"},
        {"get", "get"},
        {"required", "required"},
        {"dynamic", "dynamic"},
        {"Address", "Address"},
        // Characters Dart does not allow become '_'; one per character, not per UTF-16 unit.
        {"created-at", "created_at"},
        {"a b", "a_b"},
        {"naïve", "na_ve"},
        {"x🎉", "x_"},
        // A start that is no letter or '$' gets a '$' (a '_' would make the name private).
        {"2fa", "$2fa"},
        {"", "$"},
        {"名前", "$__"},
        {"-x", "$_x"},
        // Reserved words get a trailing '_'.
        {"class", "class_"},
        {"default", "default_"},
        {"await", "await_"},
        {"Function", "Function_"},
        {"null", "null_"},
    };
    for (const auto &[name, expected] : cases) {
        EXPECT_EQ(DartNames::identifier(name), expected) << name.toStdString();
        EXPECT_EQ(DartNames::identifier(expected), expected) << "mending again changes " << expected.toStdString();
    }
}

// A key the naming rule cannot name (an empty segment) keeps its own text,
// mended by identifier() where a name must be one; names the rule can give
// are unchanged.
TEST(DartNames, KeysWithEmptySegmentsAreNamedByTheKeyItself) {
    const struct {
        QString key, member, className, label;
    } cases[] = {
        {"_id", "Id", "$_id", "_id"},
        {"__v", "$__v", "$__v", "__v"},
        {"a__b", "a__b", "a__b", "a__b"},
        {"x_", "x_", "x_", "x_"},
        {"a..b", "a__b", "a__b", "a..b"},
        {"", "$", "$", ""},
        {"user_id", "userId", "UserId", "User Id"},
        {"created-at", "createdAt", "CreatedAt", "Created At"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(DartNames::memberName(c.key), c.member);
        EXPECT_EQ(DartNames::className(c.key), c.className);
        EXPECT_EQ(DartNames::label(c.key), c.label);
    }
}

TEST(DartNames, StringContentIsTheTextExactly) {
    const std::pair<QString, QString> cases[] = {
        {"First Name", "First Name"},
        {"It's", "It\\'s"},
        {"$ref", "\\$ref"},
        {"back\\slash", "back\\\\slash"},
        {"two\nlines\t", "two\\nlines\\t"},
        {QString(QChar(7)), "\\x07"},
        {"名前 🎉", "名前 🎉"},
    };
    for (const auto &[text, expected] : cases) EXPECT_EQ(DartNames::stringContent(text), expected);
}

TEST(DartNames, ModelNamesMustBeDartClassNames) {
    for (const char *good : {"User", "UserProfile", "user", "Item2", "user_profile"})
        EXPECT_EQ(CodeGenerator::validateModelName(good), std::nullopt) << good;
    const std::pair<const char *, const char *> bad[] = {
        {"bad name!", "is not a valid Dart class name"},
        {"", "is empty"},
        {"2fa", "is not a valid Dart class name"},
        {"_User", "is not a valid Dart class name"},
        {"User$", "is not a valid Dart class name"},
        {"Prodüct", "is not a valid Dart class name"},
        {"class", "is a word Dart reserves"},
        {"dynamic", "is a word Dart reserves"},
        {"User_", "underscore"},
        {"a__b", "underscore"},
    };
    for (const auto &[name, problem] : bad) {
        const std::optional<QString> message = CodeGenerator::validateModelName(name);
        ASSERT_TRUE(message) << name;
        EXPECT_TRUE(message->contains(problem)) << message->toStdString();
    }
}
