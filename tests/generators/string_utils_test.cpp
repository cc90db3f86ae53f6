/*
 * Runs tables of names through the StringUtils naming rules, one table for results and one for
 * names that must throw RangeError. Each row carries a pointer to its rule, so a single loop
 * serves all three or four rules of a table. The two tables together fix where an empty segment is
 * accepted and where it is an error.
 */
#include "generators/utils/string_utils.h"

#include "generator_test_support.h"
#include "base/errors.h"

#include <gtest/gtest.h>

namespace {

using Rule = QString (*)(const QString &);

// The rule text serves failure messages; apply is what gets called, so each rule must match the
// Rule signature exactly. In the table of errors expected stays empty and is not read.
struct NamingCase {
    const char *rule;
    Rule apply;
    QString input;
    QString expected;
};

} // namespace

TEST(StringUtils, NamingRules) {
    // The camelCase rows show the first segment lowered as a whole, so firstName becomes
    // firstname, while later segments keep their tail, so user_ID becomes userID. In the snakeCase
    // rows HTTPClient gets an underscore before each capital but none at the start.
    const NamingCase cases[] = {
        {"generateClassName", StringUtils::generateClassName, "user_profile", "UserProfile"},
        {"generateClassName", StringUtils::generateClassName, "address", "Address"},
        {"generateClassName", StringUtils::generateClassName, "firstName", "FirstName"},
        {"generateClassName", StringUtils::generateClassName, "geo.point-x", "GeoPointX"},
        {"formatFieldLabel", StringUtils::formatFieldLabel, "first_name", "First Name"},
        {"formatFieldLabel", StringUtils::formatFieldLabel, "created-at", "Created At"},
        {"formatFieldLabel", StringUtils::formatFieldLabel, "firstName", "FirstName"},
        {"formatFieldLabel", StringUtils::formatFieldLabel, "id", "Id"},
        {"formatFieldLabel", StringUtils::formatFieldLabel, "user_name", "User Name"},
        {"camelCase", StringUtils::camelCase, "user_id", "userId"},
        {"camelCase", StringUtils::camelCase, "User", "user"},
        {"camelCase", StringUtils::camelCase, "firstName", "firstname"},
        {"camelCase", StringUtils::camelCase, "UserProfile", "userprofile"},
        {"camelCase", StringUtils::camelCase, "user_ID", "userID"},
        {"camelCase", StringUtils::camelCase, "_id", "Id"}, // an empty first segment is fine
        {"camelCase", StringUtils::camelCase, "", ""},
        {"snakeCase", StringUtils::snakeCase, "UserProfile", "user_profile"},
        {"snakeCase", StringUtils::snakeCase, "User", "user"},
        {"snakeCase", StringUtils::snakeCase, "HTTPClient", "h_t_t_p_client"},
        {"snakeCase", StringUtils::snakeCase, "user_id", "user_id"},
        {"snakeCase", StringUtils::snakeCase, "_User", "_user"},  // only one leading underscore goes
        {"snakeCase", StringUtils::snakeCase, "ÉtatA", "état_a"}, // only ASCII capitals split
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.apply(c.input), c.expected) << c.rule << "(" << c.input.toStdString() << ")";
}

// Splitting a__b at its separators leaves an empty middle segment with no first letter to
// capitalise. camelCase merely lowers its first segment, so it takes _id but refuses user_, whose
// empty segment comes last.
TEST(StringUtils, EmptySegmentThatMustBeCapitalisedIsARangeError) {
    const NamingCase cases[] = {
        {"formatFieldLabel", StringUtils::formatFieldLabel, "_id", {}},
        {"formatFieldLabel", StringUtils::formatFieldLabel, "", {}},
        {"generateClassName", StringUtils::generateClassName, "a__b", {}},
        {"generateClassName", StringUtils::generateClassName, "a..b", {}},
        {"generateClassName", StringUtils::generateClassName, "_meta", {}},
        {"generateClassName", StringUtils::generateClassName, "meta-", {}},
        {"camelCase", StringUtils::camelCase, "user_", {}},
    };
    for (const auto &c : cases)
        EXPECT_THROW(c.apply(c.input), RangeError) << c.rule << "(" << c.input.toStdString() << ")";
}
