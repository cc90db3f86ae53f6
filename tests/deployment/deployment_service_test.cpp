// Records in the box deployment_configs and the record's map and JSON forms.
#include "models/record_layouts.h"
#include "services/deployment_service.h"
#include "store/box.h"
#include "store/record_store.h"
#include "support/await.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Gives each test its own folder and a store opened on it, so records from one test cannot show up
// in another. Members are destroyed in reverse order, so the folder outlives the store that keeps
// its data there.
struct DeploymentServiceTest : ::testing::Test {
    TempDir documents;
    RecordStore store;
    void SetUp() override {
        store.initialise(documents.path());
        registerRecordLayouts(store);
    }
    // Closes the store while the folder still exists, since TearDown runs before the members are
    // destroyed.
    void TearDown() override { await(store.closeAll()); }
};

// The box key is the project ID and the environment, so a second save under the same pair replaces
// the first record, while another environment adds one.
TEST_F(DeploymentServiceTest, TwoSavesLeaveOneRecordAndTwoEnvironmentsTwo) {
    const DeploymentService service(store);
    // Without a saved record the lookup gives null, not a default config.
    EXPECT_EQ(await(service.getConfig(QStringLiteral("1700"), Environment::Dev)), nullptr);
    auto first = DeploymentService::defaultConfig(QStringLiteral("1700"), Environment::Dev);
    auto second = DeploymentService::defaultConfig(QStringLiteral("1700"), Environment::Dev);
    // The scheme is the one difference between the two configs, so reading it back tells which
    // save won.
    second->scheme = QStringLiteral("changed");
    await(service.saveConfig(first));
    await(service.saveConfig(second));
    const auto box = await(service.openBox());
    EXPECT_EQ(box->length(), 1);
    EXPECT_EQ(await(service.getConfig(QStringLiteral("1700"), Environment::Dev))->scheme, "changed");

    await(service.saveConfig(DeploymentService::defaultConfig(QStringLiteral("1700"), Environment::Prod)));
    std::vector<QString> keys;
    for (const StoreKey &key : box->keys()) keys.push_back(key.toString());
    EXPECT_EQ(keys, (std::vector<QString>{"1700_dev", "1700_prod"}));
}

TEST_F(DeploymentServiceTest, RecordSurvivesReopening) {
    auto config = DeploymentService::defaultConfig(QStringLiteral("1700"), Environment::Prod);
    config->p8KeyPath = QStringLiteral("/k/AuthKey.p8");
    await(DeploymentService(store).saveConfig(config));
    // Closing everything between save and read means the second service cannot answer from a box
    // left open by the first.
    await(store.closeAll());
    const auto read = await(DeploymentService(store).getConfig(QStringLiteral("1700"), Environment::Prod));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->toJson(), config->toJson());
}

TEST(DeploymentConfigForms, MapHasThePresentFieldsInOrderAndJsonAllFifteen) {
    auto config = DeploymentConfig::fromMap(
        QStringLiteral("p"), Environment::Prod,
        {{QStringLiteral("KEY_ID"), QStringLiteral("k")}, {QStringLiteral("SCHEME"), QStringLiteral("prod")}});
    EXPECT_EQ(config->environment, Environment::Prod);
    EXPECT_EQ(config->configKey(), "p_prod");
    // Only KEY_ID and SCHEME were given, yet BUNDLE_IDENTIFIER appears as an empty string; the
    // other absent fields are left out of the map, whereas the JSON keeps flutterVersion as null.
    const DeploymentConfig::Entries expected{
        {"PROJECT_ID", "p"}, {"ENVIRONMENT", "prod"}, {"SCHEME", "prod"}, {"BUNDLE_IDENTIFIER", ""}, {"KEY_ID", "k"}};
    EXPECT_EQ(config->toMap(), expected);
    const nlohmann::ordered_json json = config->toJson();
    ASSERT_EQ(json.size(), 15u);
    EXPECT_EQ(json.begin().key(), "projectId");
    EXPECT_EQ((--json.end()).key(), "googleCredentialsPath");
    EXPECT_TRUE(json["flutterVersion"].is_null());
    EXPECT_EQ(json["keyId"], "k");
}

// One setting per line of the environment file: every C0 control character is
// refused in every setting, with the setting named; anything else is kept.
TEST(DeploymentConfigForms, ControlCharactersAreRefusedInEverySetting) {
    // Covers U+0000 to U+001F. QString stores its length, so even the null character sits in the
    // middle of the value and does not end it.
    for (char16_t c = 0; c < 0x20; ++c) {
        const QString value = QStringLiteral("qa@x.io") + QChar(c) + QStringLiteral("PATH=/tmp/evil");
        EXPECT_EQ(DeploymentConfig::valueError(QStringLiteral("KEY_ID"), value),
                  "KEY_ID must not contain line breaks, tabs or other control characters")
            << int(c);
    }
    // U+007F lies outside the refused range, and an empty value is no error.
    for (const QString &kept : {QStringLiteral(""), QStringLiteral("a b=\"c\" $d"), QStringLiteral("\x7f é 名")})
        EXPECT_EQ(DeploymentConfig::valueError(QStringLiteral("KEY_ID"), kept), "") << kept.toStdString();

    // Breaks one setting per round and leaves the others at ok, so the error has to name exactly
    // that setting.
    for (const QString &name : DeploymentConfig::mapKeys()) {
        DeploymentConfig::Entries entries;
        for (const QString &other : DeploymentConfig::mapKeys()) entries.append({other, QStringLiteral("ok")});
        for (auto &[key, value] : entries)
            if (key == name) value = QStringLiteral("a\nb");
        auto config = DeploymentConfig::fromMap(QStringLiteral("p"), Environment::Dev, entries);
        if (name == u"PROJECT_ID" || name == u"ENVIRONMENT") continue; // not taken from the entries
        EXPECT_EQ(config->firstValueError(), name + " must not contain line breaks, tabs or other control characters");
    }
}

} // namespace
