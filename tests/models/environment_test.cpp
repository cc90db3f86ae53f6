/*
 * Pins down the text form of an environment and the mapping from an environment to its fields in a
 * project. Parsing accepts two exact spellings and gives an empty optional for anything else,
 * while the throwing variant must agree with it and report the shared refusal text. The field test
 * writes through member pointers and reads the plain members back, so a swapped pair would show.
 */
#include "base/errors.h"
#include "models/environment.h"
#include "models/environment_fields.h"

#include <gtest/gtest.h>

namespace {

TEST(EnvironmentText, OnlyTheExactNamesAreEnvironments) {
    const struct {
        const char *text;
        std::optional<Environment> environment;
    } cases[] =
        {
            {"dev", Environment::Dev},     {"prod", Environment::Prod}, {"Dev", std::nullopt},
            {"PROD", std::nullopt},        {"", std::nullopt},          {"staging", std::nullopt},
            {"development", std::nullopt}, {" dev", std::nullopt},      {"prod ", std::nullopt},
            {"dev\n", std::nullopt},       {"../../x", std::nullopt}, // names a folder of the generated project:
                                                                      // nothing else may reach the path
        };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // The quotes make leading and trailing blanks, and the empty text, visible in a failure
        // message.
        SCOPED_TRACE('"' + text.toStdString() + '"');
        EXPECT_EQ(parseEnvironment(text), c.environment);
        if (c.environment) {
            // An accepted text must survive the round trip: "dev" gives Environment::Dev, whose
            // name is "dev" again.
            EXPECT_EQ(environmentFrom(text), *c.environment);
            EXPECT_EQ(environmentName(*c.environment), text);
        } else {
            // Caught by hand rather than with EXPECT_THROW, because the message is compared too.
            // If nothing is thrown, ADD_FAILURE() records it.
            try {
                environmentFrom(text);
                ADD_FAILURE() << "taken for an environment";
            } catch (const RangeError &error) {
                EXPECT_EQ(error.message(), environmentRefusal(text));
            }
        }
    }
    EXPECT_EQ(environmentRefusal(QStringLiteral("staging")), "unknown environment 'staging' (expected dev or prod)");
}

// Each environment reaches its own half of every pair of fields.
TEST(EnvironmentFields, EachEnvironmentHasItsOwnFields) {
    Project project(QStringLiteral("1"), QStringLiteral("n"), QStringLiteral("b"), QStringLiteral("p"), Utf8Text(),
                    Utf8Text());
    // The call and the member access bind tighter than .*, so of() first yields a pointer to
    // member, which is then applied to the project and assigned through.
    project.*EnvironmentFields::of(Environment::Dev).firebaseProjectId = QStringLiteral("shop-dev");
    project.*EnvironmentFields::of(Environment::Prod).firebaseProjectId = QStringLiteral("shop");
    project.*EnvironmentFields::of(Environment::Prod).adMobEnabled = true;
    project.*EnvironmentFields::of(Environment::Dev).webAppId = QStringLiteral("1:1:web:d");
    EXPECT_EQ(project.devFirebaseProjectId, "shop-dev");
    EXPECT_EQ(project.prodFirebaseProjectId, "shop");
    EXPECT_TRUE(project.isAdMobEnabledProd);
    // Only the production flag was set, so the development one must still have its initial value;
    // the same goes for the unset production web app id below.
    EXPECT_FALSE(project.isAdMobEnabledDev);
    EXPECT_EQ(project.devWebAppId, "1:1:web:d");
    EXPECT_FALSE(project.prodWebAppId.has_value());
}

} // namespace
