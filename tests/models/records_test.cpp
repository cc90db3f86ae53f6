#include "models/deployment_config.h"
#include "models/model_definition_hive.h"
#include "store/store_test_support.h"

#include "base/errors.h"
#include "support/await.h"

#include <gtest/gtest.h>

namespace {

class RecordsTest : public ::testing::Test {
protected:
    template <typename R>
    std::shared_ptr<Box> reopen(const QString &name) {
        f.reopenStore();
        return await(f.store->openBox<R>(name));
    }
    StoreFixture f;
};

TEST_F(RecordsTest, ProjectsWithTheSameIdGetDifferentKeys) {
    auto box = await(f.store->openBox<Project>(QStringLiteral("projects")));
    const auto a = makeProject("a", "1700000000000");
    const auto b = makeProject("b", "1700000000000");
    EXPECT_EQ(await(box->add(a)), 0u);
    EXPECT_EQ(await(box->add(b)), 1u);
    EXPECT_EQ(a->id, b->id);
}

TEST_F(RecordsTest, AdMobConfigKeepsItsIdsAndSixEmptyLists) {
    auto box = await(f.store->openBox<Project>(QStringLiteral("projects")));
    auto project = makeProject("ads");
    project->adMobConfigProd = AdMobConfig("ca-app-pub-1~1", "ca-app-pub-1~2");
    await(box->add(project));
    box.reset();
    const auto back = reopen<Project>(QStringLiteral("projects"))->getAs<Project>(0u);
    ASSERT_TRUE(back && back->adMobConfigProd);
    const AdMobConfig &ads = *back->adMobConfigProd;
    EXPECT_EQ(ads.androidAppId, "ca-app-pub-1~1");
    EXPECT_EQ(ads.iosAppId, "ca-app-pub-1~2");
    for (const QStringList *list : {&ads.bannerAdUnitIds, &ads.interstitialAdUnitIds, &ads.rewardedAdUnitIds,
                                    &ads.nativeAdUnitIds, &ads.appOpenAdUnitIds, &ads.testDeviceIds})
        EXPECT_TRUE(list->isEmpty());
    EXPECT_FALSE(back->adMobConfigDev.has_value());
}

TEST_F(RecordsTest, ModelDefinitionKeepsItsSampleDocumentAndKindsOfNumbers) {
    auto box = await(f.store->openBox<ModelDefinitionHive>(QStringLiteral("models")));
    const auto schema = nlohmann::ordered_json::parse(
        R"({"id": 1, "price": 2.0, "name": "x", "tags": ["a", 1, null], "nested": {"ok": true}, "none": null})");
    const auto model =
        std::make_shared<ModelDefinitionHive>("2026-01-01T10:00:00.000001", "User", std::nullopt, schema, true, false,
                                              QStringList{"model", "list"}, "1700000000000");
    await(box->put(StoreKey(model->id), model));
    EXPECT_EQ(model->key()->toText(), model->id);
    box.reset();
    const auto back =
        reopen<ModelDefinitionHive>(QStringLiteral("models"))->getAs<ModelDefinitionHive>(StoreKey(model->id));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->jsonSchema.dump(), schema.dump()); // 2.0 stays a double, 1 an integer, key order kept
    EXPECT_FALSE(back->apiRoute.has_value());
    EXPECT_TRUE(back->useFreezed);
    EXPECT_EQ(back->generatedFiles, QStringList({"model", "list"}));
    EXPECT_EQ(back->projectId, "1700000000000");
}

TEST_F(RecordsTest, DeploymentConfigStoresUnderItsConfigKey) {
    auto box = await(f.store->openBox<DeploymentConfig>(QStringLiteral("deployment_configs")));
    auto config = std::make_shared<DeploymentConfig>("1700000000000", Environment::Dev, "dev", "com.example.app.dev",
                                                     std::nullopt);
    config->iosTeamId = "TEAM";
    EXPECT_EQ(config->configKey(), "1700000000000_dev");
    await(box->put(StoreKey(config->configKey()), config));
    box.reset();
    const auto back = reopen<DeploymentConfig>(QStringLiteral("deployment_configs"))
                          ->getAs<DeploymentConfig>(StoreKey("1700000000000_dev"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->iosTeamId, QString("TEAM"));
    EXPECT_FALSE(back->flutterVersion.has_value());
    EXPECT_EQ(back->bundleIdentifier, "com.example.app.dev");
}

TEST(RecordLayouts, MissingRequiredFieldsAndWrongKindsAreTypeErrors) {
    const LayoutRegistry registry = pendrelRegistry();
    struct Case {
        const char *what;
        int typeId;
        RecordFields fields;
    };
    auto fields = [](const char *type, std::vector<std::pair<int, StoreValue>> values) {
        RecordFields f{QString::fromUtf8(type)};
        for (auto &[i, v] : values) f.set(i, v);
        return f;
    };
    const std::vector<Case> cases = {
        {"Project without devIcon", 0, fields("Project", {{0, "1"}, {1, "n"}, {2, "b"}, {3, "p"}, {4, "i"}})},
        {"Project with a number for a flag", 0,
         fields("Project", {{0, "1"}, {1, "n"}, {2, "b"}, {3, "p"}, {4, "i"}, {5, "i"}, {14, StoreValue(1)}})},
        {"AdMobConfig without its lists", 3, fields("AdMobConfig", {{0, "a"}, {1, "i"}})},
        {"ModelDefinitionHive with a list for the schema", 4,
         fields("ModelDefinitionHive", {{0, "i"},
                                        {1, "n"},
                                        {3, StoreValue(StoreList{})},
                                        {4, true},
                                        {5, true},
                                        {6, StoreValue(QStringList{})},
                                        {7, "p"}})},
        {"DeploymentConfig without scheme", 5, fields("DeploymentConfig", {{0, "p"}, {1, "dev"}, {3, "b"}})},
        {"ModelDefinitionHive without useFreezed", 4,
         fields(
             "ModelDefinitionHive",
             {{0, "i"}, {1, "n"}, {3, StoreValue(StoreMap{})}, {5, true}, {6, StoreValue(QStringList{})}, {7, "p"}})},
        {"SHACertificates with a null fingerprint", 2, fields("SHACertificates", {{0, "a"}, {1, StoreValue()}})},
    };
    for (const Case &c : cases) EXPECT_THROW(registry.byTypeId(c.typeId)->read(c.fields), TypeError) << c.what;

    // Unknown indices are ignored and missing optional ones read as none.
    const auto project = registry.byTypeId(0)->read(
        fields("Project", {{0, "1"}, {1, "n"}, {2, "b"}, {3, "p"}, {4, "i"}, {5, "i"}, {99, StoreValue(3.5)}}));
    EXPECT_FALSE(std::dynamic_pointer_cast<Project>(project)->projectNumber.has_value());
}

// A stored environment is exactly "dev" or "prod"; any other text fails the
// read with the refusal of a wrong environment.
TEST(RecordLayouts, DeploymentConfigReadsOnlyDevOrProd) {
    const LayoutRegistry registry = pendrelRegistry();
    for (const char *text : {"dev", "prod", "Prod", "staging", "", "dev "}) {
        SCOPED_TRACE(text);
        RecordFields fields(QStringLiteral("DeploymentConfig"));
        for (const auto &[index, value] : {std::pair<int, const char *>{0, "p"}, {1, text}, {2, "s"}, {3, "b"}})
            fields.set(index, QString::fromLatin1(value));
        const std::optional<Environment> expected = parseEnvironment(QString::fromLatin1(text));
        try {
            const auto config = std::dynamic_pointer_cast<DeploymentConfig>(registry.byTypeId(5)->read(fields));
            ASSERT_TRUE(expected) << "read as an environment";
            EXPECT_EQ(config->environment, *expected);
        } catch (const RangeError &error) {
            EXPECT_FALSE(expected);
            EXPECT_EQ(error.message(), environmentRefusal(QString::fromLatin1(text)));
        }
    }
}

// The six lists of AdMobConfig are read whatever list kind they were written
// with, their elements turned into text as the writer's language prints them.
TEST(RecordLayouts, AdMobConfigListsAcceptEveryListKindAsTexts) {
    const LayoutRegistry registry = pendrelRegistry();
    struct Case {
        const char *what;
        StoreValue list;
        QStringList texts; // empty with throws
        bool throws = false;
    };
    const std::vector<Case> cases = {
        {"texts", StoreValue(QStringList{"ca-app-pub-1/2", ""}), {"ca-app-pub-1/2", ""}},
        {"integers", StoreValue(std::vector<std::int64_t>{7, -3}), {"7", "-3"}},
        {"doubles",
         StoreValue(std::vector<double>{1.0, 2.5, 1e21, 1.5e-7, -0.0}),
         {"1.0", "2.5", "1e+21", "1.5e-7", "-0.0"}},
        {"flags", StoreValue(std::vector<bool>{true, false}), {"true", "false"}},
        {"bytes", StoreValue(QByteArray("\x01\xff", 2)), {"1", "255"}},
        {"any values",
         StoreValue(StoreList{"id", 5, 0.5, true, StoreValue(), StoreValue(StoreList{"a", 1})}),
         {"id", "5", "0.5", "true", "null", "[a, 1]"}},
        {"a map element", StoreValue(StoreList{StoreValue(StoreMap{{"k", 1}})}), {"{k: 1}"}},
        {"empty list of any values", StoreValue(StoreList{}), {}},
        {"a record element", StoreValue(StoreList{StoreValue(std::make_shared<AdMobConfig>("a", "i"))}), {}, true},
        {"not a list", StoreValue("id"), {}, true},
        {"missing", StoreValue(), {}, true},
    };
    for (const Case &c : cases) {
        for (int index = 2; index <= 7; ++index) {
            RecordFields fields(QStringLiteral("AdMobConfig"));
            fields.set(0, "android");
            fields.set(1, "ios");
            for (int other = 2; other <= 7; ++other) fields.set(other, StoreValue(QStringList{}));
            fields.set(index, c.list);
            if (c.throws) {
                EXPECT_THROW(registry.byTypeId(3)->read(fields), TypeError) << c.what << " at " << index;
                continue;
            }
            const auto ads = std::dynamic_pointer_cast<AdMobConfig>(registry.byTypeId(3)->read(fields));
            const QStringList lists[] = {ads->bannerAdUnitIds, ads->interstitialAdUnitIds, ads->rewardedAdUnitIds,
                                         ads->nativeAdUnitIds, ads->appOpenAdUnitIds,      ads->testDeviceIds};
            EXPECT_EQ(lists[index - 2], c.texts) << c.what << " at " << index;
        }
    }
}

} // namespace
