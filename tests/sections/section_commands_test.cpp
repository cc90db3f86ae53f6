#include "base/block_on.h"
#include "cli/pendrel_command_line.h"
#include "models/model_definition_hive.h"
#include "models/record_layouts.h"
#include "providers/projects_provider.h"
#include "store/box_snapshot.h"
#include "store/layout_registry.h"
#include "store/record_store.h"
#include "support/fake_google_server.h"
#include "support/temp_dir.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

const char *kToken = "cli-secret-token-42";

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// The pendrel command line, in this process, on a catalogue with one project
// "My Shop App!" (key 0) whose environments are bound to the fake server's
// projects; the access token comes from PENDREL_ACCESS_TOKEN.
struct SectionCommandsTest : ::testing::Test {
    TempDir documents;
    TempDir folder;
    FakeGoogleServer google;

    void SetUp() override {
        qputenv("PENDREL_DOCUMENTS_DIR", documents.path().toUtf8());
        qputenv("PENDREL_ACCESS_TOKEN", kToken);
        qputenv("PENDREL_FIREBASE_MANAGEMENT_URL", google.url().toUtf8());
        qputenv("PENDREL_FCM_URL", (google.url() + "/v1/projects").toUtf8());
        RecordStore store;
        store.initialise(documents.path());
        registerRecordLayouts(store);
        Projects projects(store);
        auto project = std::make_shared<Project>("1700000000000", "My Shop App!", "com.acme.shop", folder.path(),
                                                 QString(), QString());
        project->devFirebaseProjectId = "acme-shop-dev";
        project->prodFirebaseProjectId = "acme-shop-prod";
        project->devAndroidAppId = "1:111:android:bb01";
        project->adMobConfigDev = AdMobConfig("ca-app-pub-dev-a", "ca-app-pub-dev-i");
        blockOn(projects.addProject(project));
        blockOn(store.closeAll());
    }
    void TearDown() override {
        for (const char *name : {"PENDREL_DOCUMENTS_DIR", "PENDREL_ACCESS_TOKEN", "PENDREL_FIREBASE_MANAGEMENT_URL",
                                 "PENDREL_FCM_URL"})
            qunsetenv(name);
    }

    CommandRun run(const QStringList &args) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = PendrelCommandLine::runSubcommand(args);
        CommandRun r{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
        EXPECT_EQ(r.out.find(kToken), std::string::npos);
        EXPECT_EQ(r.err.find(kToken), std::string::npos);
        return r;
    }
    std::shared_ptr<const Project> stored() const {
        LayoutRegistry registry;
        registerRecordLayouts(registry);
        return BoxSnapshot::read(documents.path(), "projects", registry).live.begin()->second.record<Project>();
    }
};

TEST_F(SectionCommandsTest, AdsSetChangesOnlyItsEnvironment) {
    const CommandRun r = run({"ads", "set", "0", "--env", "prod", "--android", "ca-app-pub-p-a", "--ios", "ca-app-pub-p-i",
                       "--enabled", "true"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(stored()->adMobConfigProd->androidAppId, "ca-app-pub-p-a");
    EXPECT_TRUE(stored()->isAdMobEnabledProd);
    EXPECT_EQ(stored()->adMobConfigDev->androidAppId, "ca-app-pub-dev-a");
    EXPECT_FALSE(stored()->isAdMobEnabledDev);
}

TEST_F(SectionCommandsTest, AdsSetRefusesBadArgumentsAndChangesNothing) {
    const QStringList valid = {"ads", "set", "0", "--env", "dev", "--android", "ca-app-pub-x", "--ios", "ca-app-pub-y"};
    const struct {
        QStringList args;
        int code;
        const char *message;
    } cases[] = {
        {{"ads", "set", "0", "--env", "dev", "--android", " ca-app-pub-x", "--ios", "ca-app-pub-y"}, 2,
         "AdMob ID should start with ca-app-pub-"},
        {{"ads", "set", "0", "--env", "dev", "--android", "ca-app-pub-x"}, 2, "Please enter the iOS AdMob ID"},
        {valid + QStringList{"--enabled", "yes"}, 2, "--enabled must be true or false"},
        {{"ads", "set", "0", "--env", "test", "--android", "ca-app-pub-x", "--ios", "ca-app-pub-y"}, 2,
         "--env must be dev or prod"},
        {{"ads", "set", "7", "--env", "dev", "--android", "ca-app-pub-x", "--ios", "ca-app-pub-y"}, 1,
         "no project with key 7"},
    };
    for (const auto &c : cases) {
        const CommandRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(stored()->adMobConfigDev->androidAppId, "ca-app-pub-dev-a");
}

TEST_F(SectionCommandsTest, PushSendSucceedsOnlyOn200) {
    const QString path = "/v1/projects/acme-shop-prod/messages:send";
    google.script("POST", path, {{200, R"({"name":"m1"})"}, {201, "{}"}});
    const QStringList args = {"push", "send", "0", "--env", "prod", "--token", "device-1", "--title", "Hi", "--body", "There"};
    CommandRun r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(google.requests().last().header("Authorization"), QByteArray("Bearer ") + kToken);
    EXPECT_EQ(google.requests().last().json()["message"]["notification"]["body"], "There");

    r = run(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Failed to send FCM message. Status: 201"), std::string::npos) << r.err;

    r = run({"push", "send", "0", "--env", "prod", "--token", "device-1", "--title", "Hi", "--body", ""});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Please enter both title and body"), std::string::npos);
}

// With a window holding the store's lock, the reading commands still work
// (they read without it), and every changing one says to close the window
// first and changes nothing.
TEST_F(SectionCommandsTest, ReadingCommandsWorkBesideARunningWindowAndChangingOnesSayCloseItFirst) {
    google.script("POST", "/v1/projects/acme-shop-prod/messages:send", {{200, R"({"name":"m1"})"}});
    const QString sample = folder.write("post.json", R"({"id": 1})");
    RecordStore window;
    window.initialise(documents.path());
    registerRecordLayouts(window);
    blockOn(window.openBox<Project>("projects"));
    blockOn(window.openBox<ModelDefinitionHive>("models"));
    const QByteArray before = documents.read("projects.pdrl");

    const struct {
        QStringList args;
        int code;
        const char *message;  // on standard error
    } cases[] = {
        {{"push", "send", "0", "--env", "prod", "--token", "device-1", "--title", "Hi", "--body", "There"}, 0, ""},
        {{"models", "list", "0"}, 0, ""},
        {{"models", "export", "0", "--out", folder.file("out")}, 0, ""},
        {{"project", "list"}, 0, ""},
        {{"deploy-config", "0", "--env", "dev"}, 1, "no deployment settings stored for dev"},
        {{"ads", "set", "0", "--env", "dev", "--android", "ca-app-pub-x", "--ios", "ca-app-pub-y"}, 1,
         "Close the Pendrel window first"},
        {{"models", "add", "0", "--name", "Post", "--json", sample}, 1, "Close the Pendrel window first"},
        {{"deploy-config", "0", "--env", "dev", "--set", "SCHEME=x"}, 1, "Close the Pendrel window first"},
        {{"project", "remove", "0"}, 1, "Close the Pendrel window first"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("locked by another process"), std::string::npos) << r.err;
    }
    EXPECT_EQ(documents.read("projects.pdrl"), before);
    EXPECT_EQ(stored()->adMobConfigDev->androidAppId, "ca-app-pub-dev-a");
    blockOn(window.closeAll());
}

TEST_F(SectionCommandsTest, AuthShaUploadsBothFingerprintsOfTheSlugKeystore) {
    QProcess keytool;
    keytool.start("keytool", {"-genkeypair", "-keystore", folder.path() + "/my_shop_app.jks", "-alias", "my_shop_app",
                              "-storepass", "my_shop_app", "-keypass", "my_shop_app", "-dname", "CN=Test", "-keyalg",
                              "RSA", "-keysize", "2048", "-validity", "2"});
    ASSERT_TRUE(keytool.waitForFinished(120000));
    const QString path = "/v1beta1/projects/acme-shop-dev/androidApps/1:111:android:bb01/sha";
    google.script("POST", path, FakeGoogleServer::Answer{});
    const CommandRun r = run({"auth", "sha", "0", "--env", "dev"});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(google.requests().size(), 2);
    const std::string sha1 = google.requests()[0].json()["shaHash"];
    EXPECT_NE(r.out.find("sha1 " + sha1 + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(google.requests()[1].json()["certType"], "SHA_256");

    const CommandRun prod = run({"auth", "sha", "0", "--env", "prod"});
    EXPECT_EQ(prod.code, 1);
    EXPECT_NE(prod.err.find("no Android app is chosen for the prod environment"), std::string::npos) << prod.err;
}

TEST_F(SectionCommandsTest, AuthShaWithoutKeystoreFailsBeforeSending) {
    const CommandRun r = run({"auth", "sha", "0", "--env", "dev"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Failed to get SHA certificates"), std::string::npos) << r.err;
    EXPECT_TRUE(google.requests().isEmpty());
}

} // namespace
