#include "base/console.h"
#include "cli/access_token.h"
#include "cli/firebase_command.h"
#include "cli/project_command.h"
#include "models/project.h"
#include "models/record_layouts.h"
#include "store/box_snapshot.h"
#include "store/store_test_support.h"

#include "support/await.h"
#include "support/fake_google_server.h"
#include "support/memory_credential_store.h"
#include "support/memory_preferences_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

const char *const kToken = "ya29.cli-test-token";

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// One project stored through `pendrel project add`, the fake Google server
// seeded with its Firebase world, and the token given the way CI gives it.
class FirebaseCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Console::useStandardError(); // as the pendrel binary does for every command
        qputenv("PENDREL_DOCUMENTS_DIR", f.dir.path().toUtf8());
        qputenv("PENDREL_FIREBASE_MANAGEMENT_URL", server.url().toUtf8());
        qputenv(AccessToken::environmentVariable, kToken);
        server.acceptToken(kToken);
        server.seedWorkspace();
        const QString icon = f.dir.write("in/icon.png", "icon-bytes");
        testing::internal::CaptureStdout();
        const int added = runProjectCommand(QStringList() << "add"
                                                          << "--name"
                                                          << "Shop"
                                                          << "--bundle-id"
                                                          << "com.acme.shop"
                                                          << "--prod-icon" << icon << "--dev-icon" << icon);
        key = QString::number(Json::parse(testing::internal::GetCapturedStdout())["key"].get<int>());
        ASSERT_EQ(added, 0);
    }
    void TearDown() override {
        for (const char *name :
             {"PENDREL_DOCUMENTS_DIR", "PENDREL_FIREBASE_MANAGEMENT_URL", AccessToken::environmentVariable})
            qunsetenv(name);
    }

    // Runs `pendrel firebase WORDS...`.
    template <typename... Words>
    CommandRun run(const Words &...words) {
        QStringList args;
        (args.append(QString(words)), ...);
        return runArgs(args);
    }
    CommandRun runArgs(const QStringList &args) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = runFirebaseCommand(args);
        CommandRun r{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
        EXPECT_EQ((r.out + r.err).find(kToken), std::string::npos) << "the token was printed";
        return r;
    }
    static std::vector<Json> jsonLines(const std::string &out) {
        std::vector<Json> lines;
        for (const QString &line : QString::fromStdString(out).split('\n', Qt::SkipEmptyParts))
            lines.push_back(Json::parse(line.toStdString()));
        return lines;
    }
    std::shared_ptr<Project> stored() {
        LayoutRegistry registry;
        registerRecordLayouts(registry);
        const BoxSnapshot snapshot = BoxSnapshot::read(f.dir.path(), "projects", registry);
        return snapshot.live.at(StoreKey::fromInteger(key.toLongLong())).record<Project>();
    }

    StoreFixture f;
    FakeGoogleServer server;
    QString key;
};

TEST_F(FirebaseCommandTest, BindsAnEnvironmentEndToEnd) {
    CommandRun r = run("projects", "--json");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto projects = jsonLines(r.out);
    ASSERT_EQ(projects.size(), 3u);
    EXPECT_EQ(projects[0], (Json{{"projectId", "acme-shop-dev"}, {"displayName", "Acme Shop Dev"}}));
    EXPECT_EQ(server.requests().last().header("Authorization"), QByteArray("Bearer ") + kToken);

    // Nothing to list before the environment has a Firebase project.
    r = run("apps", key, "--env", "dev", "--platform", "ios");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("has no Firebase project"), std::string::npos) << r.err;

    // A project that is not one of the user's is refused and nothing is stored.
    r = run("use", key, "--env", "dev", "--project", "someone-elses");
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(stored()->devFirebaseProjectId.has_value());

    r = run("use", key, "--env", "dev", "--project", "acme-shop-dev");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(stored()->devFirebaseProjectId, QString("acme-shop-dev"));
    EXPECT_FALSE(stored()->prodFirebaseProjectId.has_value());

    r = run("apps", key, "--env", "dev", "--platform", "ios", "--json");
    ASSERT_EQ(r.code, 0) << r.err;
    auto apps = jsonLines(r.out);
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[1]["appId"], "1:111:ios:aa02");
    EXPECT_EQ(apps[1]["selected"], false);

    // An app of another platform is not offered for iOS.
    r = run("select", key, "--env", "dev", "--platform", "ios", "--app", "1:111:android:bb01");
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(stored()->devIosAppId.has_value());

    r = run("select", key, "--env", "dev", "--platform", "ios", "--app", "1:111:ios:aa02");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto project = stored();
    EXPECT_EQ(project->devIosAppId, QString("1:111:ios:aa02"));
    for (const auto *other : {&project->prodIosAppId, &project->devAndroidAppId, &project->devWebAppId})
        EXPECT_FALSE(other->has_value());

    r = run("apps", key, "--env", "dev", "--platform", "ios");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("*\t1:111:ios:aa02\tUnnamed App\tcom.acme.shop.dev.widget"), std::string::npos) << r.out;
}

TEST_F(FirebaseCommandTest, AddAppRegistersAndWaitsForTheOperation) {
    ASSERT_EQ(run("use", key, "--env", "dev", "--project", "acme-shop-dev").code, 0);
    const CommandRun r = run("add-app", key, "--env", "dev", "--platform", "android", "--json");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(jsonLines(r.out).at(0), (Json{{"firebaseProjectId", "acme-shop-dev"},
                                            {"platform", "android"},
                                            {"identifier", "com.acme.shop.dev"},
                                            {"displayName", "Shop-dev"}}));
    EXPECT_NE(r.err.find("Configuration created successfully!"), std::string::npos) << r.err;
    int polls = 0;
    for (const auto &request : server.requests()) {
        if (request.method == "POST") {
            EXPECT_EQ(request.path, "/v1beta1/projects/acme-shop-dev/androidApps");
            EXPECT_EQ(request.json()["packageName"], "com.acme.shop.dev");
        }
        polls += request.path == "/v1beta1/operations/add-android";
    }
    EXPECT_EQ(polls, 3); // done on the third status answer
}

TEST_F(FirebaseCommandTest, FailuresSayWhyAndChangeNothing) {
    server.script("GET", "/v1beta1/projects", FakeGoogleServer::Answer{401, R"({"error":{"code":401}})"});
    CommandRun r = run("projects");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("sign in again"), std::string::npos) << r.err;

    // A window holding the catalogue keeps it locked.
    auto box = await(f.store->openBox("projects"));
    r = run("use", key, "--env", "prod", "--project", "acme-shop-prod");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("running Pendrel window"), std::string::npos) << r.err;
    // Reading works beside it.
    server.script("GET", "/v1beta1/projects", FakeGoogleServer::Answer{});
    r = run("apps", key, "--env", "prod", "--platform", "web");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("prod of project " + key.toStdString() + " has no Firebase project"), std::string::npos)
        << r.err;
}

// A field of the wrong type in Google's answer would print as an empty row
// that looks like a project: the command fails and names the field.
TEST_F(FirebaseCommandTest, ProjectsOfTheWrongTypeFailNamingTheField) {
    const struct {
        const char *answer;
        const char *field;
    } cases[] = {
        {R"({"results": [{"projectId": 42, "displayName": "Shop"}]})", "results[0].projectId"},
        {R"({"results": [{"projectId": "a", "displayName": "A"}, {"displayName": "B"}]})", "results[1].projectId"},
        {R"({"results": [{"projectId": "a", "displayName": ["A"]}]})", "results[0].displayName"},
        {R"({"results": ["acme"]})", "results[0]"},
        {R"({"results": {"projectId": "a"}})", "results"},
    };
    server.checkNoContracts(); // these answers break Google's published shape on purpose
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        server.script("GET", "/v1beta1/projects", FakeGoogleServer::Answer{200, c.answer});
        for (const bool json : {true, false}) {
            const CommandRun r = json ? run("projects", "--json") : run("projects");
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.out.empty()) << r.out;
            EXPECT_NE(
                r.err.find(std::string("Google's list of Firebase projects has ") + c.field + " of the wrong type"),
                std::string::npos)
                << r.err;
        }
    }
    // A project without a display name, and an answer without projects, are Google's own forms.
    server.script("GET", "/v1beta1/projects",
                  QList<FakeGoogleServer::Answer>{{200, R"({"results": [{"projectId": "a"}]})"}, {200, "{}"}});
    CommandRun r = run("projects");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "a\t\n");
    r = run("projects");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(FirebaseCommandTest, UsageErrorsExitTwo) {
    const std::vector<std::vector<const char *>> cases = {
        {},
        {"nonsense"},
        {"apps", "KEY", "--platform", "ios"},
        {"apps", "KEY", "--env", "staging", "--platform", "ios"},
        {"apps", "KEY", "--env", "dev", "--platform", "windows"},
        {"apps", "not-a-key", "--env", "dev", "--platform", "ios"},
        {"select", "KEY", "--env", "dev", "--platform", "ios"},
        {"use", "KEY", "--env", "dev", "--project", "p", "--platform", "ios"},
        {"projects", "--env", "dev"},
    };
    for (const auto &words : cases) {
        QStringList args;
        for (const char *word : words) args.append(QString(word) == u"KEY" ? key : QString(word));
        const CommandRun r = runArgs(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString() << "\n" << r.err;
        EXPECT_NE(r.err.find("usage: pendrel firebase"), std::string::npos);
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(AccessTokenTest, EnvironmentFirstThenCredentialStore) {
    MemoryCredentialStore credentials;
    MemoryPreferencesStore preferences;
    qunsetenv(AccessToken::environmentVariable);
    try {
        await(AccessToken::read(credentials, preferences));
        ADD_FAILURE() << "no token, yet read() succeeded";
    } catch (const std::exception &error) {
        EXPECT_NE(std::string(error.what()).find("PENDREL_ACCESS_TOKEN"), std::string::npos) << error.what();
    }
    credentials.entries["google_access_token"] = "stored-token";
    EXPECT_EQ(await(AccessToken::read(credentials, preferences)), "stored-token");
    qputenv(AccessToken::environmentVariable, "env-token");
    EXPECT_EQ(await(AccessToken::read(credentials, preferences)), "env-token");
    qunsetenv(AccessToken::environmentVariable);
    credentials.failing = true;
    try {
        await(AccessToken::read(credentials, preferences));
        ADD_FAILURE() << "an unreadable store, yet read() succeeded";
    } catch (const std::exception &error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("keychain unavailable"), std::string::npos) << text;
        EXPECT_NE(text.find("PENDREL_ACCESS_TOKEN"), std::string::npos) << text;
    }
}

} // namespace
