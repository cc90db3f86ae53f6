#include "models/project_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectRulesTest, BundleIdsBothStoresAccept) {
    for (const char *good : {"com.example.app", "com.acme.shop.dev", "io.a1.b_c", "Com.Example.App"})
        EXPECT_EQ(ProjectRules::bundleIdError(good), "") << good;
    const struct {
        const char *id;
        const char *error;
    } bad[] = {
        {"", "This field is required"},
        {"app", "Use at least two parts separated by dots, like com.example.app"},
        {"bad bundle id!",
         "\"bad bundle id!\" is not allowed: each part starts with a letter and holds only letters, digits and _"},
        {"com.bad bundle.app", "\"bad bundle\" is not allowed"},
        {"com.example.app!", "\"app!\" is not allowed"},
        {"com.1shop.app", "\"1shop\" is not allowed"},
        {"com._shop.app", "\"_shop\" is not allowed"},
        {"com.my-shop.app", "\"my-shop\" is not allowed"},
        {"com..app", "Remove the empty part between dots"},
        {".com.app", "Remove the empty part between dots"},
        {"com.app.", "Remove the empty part between dots"},
        {"com.\"x\".app", "\"\"x\"\" is not allowed"},
    };
    for (const auto &c : bad)
        EXPECT_TRUE(ProjectRules::bundleIdError(c.id).startsWith(c.error))
            << c.id << " -> " << ProjectRules::bundleIdError(c.id).toStdString();
}

TEST(ProjectRulesTest, NamesNeedMoreThanBlanks) {
    EXPECT_EQ(ProjectRules::nameError(""), "This field is required");
    EXPECT_EQ(ProjectRules::nameError("  "), "Enter a name, not only spaces");
    EXPECT_EQ(ProjectRules::nameError("\t"), "Enter a name, not only spaces");
    EXPECT_EQ(ProjectRules::nameError("My Shop App!"), "");
}

} // namespace
