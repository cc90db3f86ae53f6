/*
 * Runs pendrel subcommands inside the test process and checks their exit code, their captured
 * output, the project record on disk and the requests that reached a fake Google server. SetUp
 * stores one project in a temporary documents folder, points the command line at that folder and
 * at the fake server through environment variables, then closes the store so that the commands can
 * open it. Tests pass arguments to run() and read the outcome with stored(), which goes to the box
 * file and not to a store in memory. In the last test the order of the commands matters, because
 * later ones use app choices saved by earlier ones.
 */
#include "base/block_on.h"
#include "cli/pendrel_command_line.h"
#include "models/model_definition_hive.h"
#include "models/record_layouts.h"
#include "providers/projects_provider.h"
#include "store/box_snapshot.h"
#include "store/layout_registry.h"
#include "store/record_store.h"
#include "support/fake_google_server.h"
#include "support/google_contracts.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

namespace {

// The same text goes into PENDREL_ACCESS_TOKEN and into the fake server's accepted tokens. run()
// searches the output for it, so it must be a text that no ordinary message contains.
const char *kToken = "cli-secret-token-42";

// In the cases here code is 0 for success, 2 for arguments that are refused, and 1 for a
// well-formed command that could not be carried out.
struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// The pendrel command line, in this process, on a catalogue with one project
// "My Shop App!" (key 0) whose environments are bound to the fake server's
// projects; the access token comes from PENDREL_ACCESS_TOKEN.
struct SectionCommandsTest : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so the folders and the server's list of
    // requests start afresh every time.
    TempDir documents;
    // This is the project's own folder, where the tests put the keystore and
    // android/key.properties.
    TempDir folder;
    FakeGoogleServer google;

    void SetUp() override {
        qputenv("PENDREL_DOCUMENTS_DIR", documents.path().toUtf8());
        qputenv("PENDREL_ACCESS_TOKEN", kToken);
        google.acceptToken(kToken);
        qputenv("PENDREL_FIREBASE_MANAGEMENT_URL", google.url().toUtf8());
        // The FCM address includes /v1/projects while the management address is the bare server,
        // so push requests arrive at paths such as /v1/projects/acme-shop-prod/messages:send.
        qputenv("PENDREL_FCM_URL", (google.url() + "/v1/projects").toUtf8());
        RecordStore store;
        store.initialise(documents.path());
        registerRecordLayouts(store);
        Projects projects(store);
        auto project = std::make_shared<Project>("1700000000000", "My Shop App!", "com.acme.shop", folder.path(),
                                                 QString(), QString());
        // Only dev gets an Android app and AdMob IDs. Tests rely on the gap: `auth sha` for prod
        // must fail for want of an app, and a prod AdMob config can only come from the command
        // under test.
        project->devFirebaseProjectId = "acme-shop-dev";
        project->prodFirebaseProjectId = "acme-shop-prod";
        project->devAndroidAppId = "1:111:android:bb01";
        project->adMobConfigDev = AdMobConfig("ca-app-pub-dev-a", "ca-app-pub-dev-i");
        blockOn(projects.addProject(project));
        // The store must be closed before a command runs. While another RecordStore has the boxes
        // open, even in this same process, changing commands answer "Close the Pendrel window
        // first".
        blockOn(store.closeAll());
    }
    // Environment variables belong to the whole process, so values left set would reach later
    // tests in the same program.
    void TearDown() override {
        for (const char *name :
             {"PENDREL_DOCUMENTS_DIR", "PENDREL_ACCESS_TOKEN", "PENDREL_FIREBASE_MANAGEMENT_URL", "PENDREL_FCM_URL"})
            qunsetenv(name);
    }

    // GoogleTest allows one active capture per stream, and fetching the text ends it, so calls to
    // run() cannot be nested. Output printed by the test itself stays outside the capture.
    CommandRun run(const QStringList &args) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = PendrelCommandLine::runSubcommand(args);
        CommandRun r{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
        // Because the check sits here, every command run by these tests, failing ones included,
        // must keep the access token out of both streams.
        EXPECT_EQ(r.out.find(kToken), std::string::npos);
        EXPECT_EQ(r.err.find(kToken), std::string::npos);
        return r;
    }
    // Takes the first live record of the "projects" box, so at least one project must be stored.
    // Each call reads the file again, which is why it sees what a command has just written and
    // also works while another store is open.
    std::shared_ptr<const Project> stored() const {
        LayoutRegistry registry;
        registerRecordLayouts(registry);
        return BoxSnapshot::read(documents.path(), "projects", registry).live.begin()->second.record<Project>();
    }
};

TEST_F(SectionCommandsTest, AdsSetChangesOnlyItsEnvironment) {
    const CommandRun r = run({"ads", "set", "0", "--env", "prod", "--android", "ca-app-pub-p-a", "--ios",
                              "ca-app-pub-p-i", "--enabled", "true"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(stored()->adMobConfigProd->androidAppId, "ca-app-pub-p-a");
    EXPECT_TRUE(stored()->isAdMobEnabledProd);
    // The dev values seeded by SetUp serve as the control: a command that wrote to the wrong
    // environment, or to both, would replace the ID or turn the flag on.
    EXPECT_EQ(stored()->adMobConfigDev->androidAppId, "ca-app-pub-dev-a");
    EXPECT_FALSE(stored()->isAdMobEnabledDev);
}

TEST_F(SectionCommandsTest, AdsSetRefusesBadArgumentsAndChangesNothing) {
    // A complete command to which one bad switch is added, so the refusal can only be due to that
    // switch.
    const QStringList valid = {"ads", "set", "0", "--env", "dev", "--android", "ca-app-pub-x", "--ios", "ca-app-pub-y"};
    // Faulty arguments give 2, whereas key 7 is well formed but matches no stored project and
    // gives 1. The first case has a space before the ID, which shows that the value is refused as
    // typed and not trimmed.
    const struct {
        QStringList args;
        int code;
        const char *message;
    } cases[] = {
        {{"ads", "set", "0", "--env", "dev", "--android", " ca-app-pub-x", "--ios", "ca-app-pub-y"},
         2,
         "AdMob ID should start with ca-app-pub-"},
        {{"ads", "set", "0", "--env", "dev", "--android", "ca-app-pub-x"}, 2, "Please enter the iOS AdMob ID"},
        {{"ads", "set", "0", "--env", "dev", "--android", "ca-app-pub-x", "--ios", "ca-app-pub-1 \"2\""},
         2,
         "--ios: An AdMob ID holds only letters, digits and - ~ . _"},
        {valid + QStringList{"--enabled", "yes"}, 2, "--enabled must be true or false"},
        {{"ads", "set", "0", "--env", "test", "--android", "ca-app-pub-x", "--ios", "ca-app-pub-y"},
         2,
         "unknown environment 'test' (expected dev or prod)"},
        {{"ads", "set", "7", "--env", "dev", "--android", "ca-app-pub-x", "--ios", "ca-app-pub-y"},
         1,
         "no project with key 7"},
    };
    for (const auto &c : cases) {
        const CommandRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // One check after the loop is enough: the cases share one catalogue and none of them uses the
    // seeded ID, so a save by any of them would show here.
    EXPECT_EQ(stored()->adMobConfigDev->androidAppId, "ca-app-pub-dev-a");
}

TEST_F(SectionCommandsTest, PushSendSucceedsOnlyOn200) {
    const QString path = "/v1/projects/acme-shop-prod/messages:send";
    // The answers are used in order: the first send gets 200, the second 201. Although 201 is also
    // a success status in HTTP, the command must report it as a failure.
    google.script("POST", path, {{200, R"({"name":"m1"})"}, {201, "{}"}});
    const QStringList args = {"push",     "send",    "0",  "--env",  "prod", "--token",
                              "device-1", "--title", "Hi", "--body", "There"};
    CommandRun r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(google.requests().last().header("Authorization"), QByteArray("Bearer ") + kToken);
    EXPECT_EQ(google.requests().last().json()["message"]["notification"]["body"], "There");

    r = run(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Failed to send FCM message. Status: 201"), std::string::npos) << r.err;

    // An empty body counts as a bad argument, so the code is 2 and not the 1 of a failed send.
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
    // This second store in the same process plays the part of the running window. It opens both
    // boxes, so commands on projects and commands on models each meet a box in use.
    RecordStore window;
    window.initialise(documents.path());
    registerRecordLayouts(window);
    blockOn(window.openBox<Project>("projects"));
    blockOn(window.openBox<ModelDefinitionHive>("models"));
    // Comparing the raw bytes is stricter than comparing fields: it also catches a rewrite or an
    // appended record that leaves the values the same.
    const QByteArray before = documents.read("projects.pdrl");

    // An empty message matches whatever was printed, since find("") returns 0, so those rows rest
    // on the exit code. Reading deploy-config ends in 1 only because nothing is stored for dev;
    // with --set the same command is a changing one and meets the lock.
    const struct {
        QStringList args;
        int code;
        const char *message; // on standard error
    } cases[] = {
        {{"push", "send", "0", "--env", "prod", "--token", "device-1", "--title", "Hi", "--body", "There"}, 0, ""},
        {{"models", "list", "0"}, 0, ""},
        {{"models", "export", "0", "--out", folder.file("out")}, 0, ""},
        {{"project", "list"}, 0, ""},
        {{"deploy-config", "0", "--env", "dev"}, 1, "no deployment settings stored for dev"},
        {{"ads", "set", "0", "--env", "dev", "--android", "ca-app-pub-x", "--ios", "ca-app-pub-y"},
         1,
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
        // The user should be told what to do, so the wording about another process must not
        // appear, whichever command was run.
        EXPECT_EQ(r.err.find("locked by another process"), std::string::npos) << r.err;
    }
    EXPECT_EQ(documents.read("projects.pdrl"), before);
    EXPECT_EQ(stored()->adMobConfigDev->androidAppId, "ca-app-pub-dev-a");
    blockOn(window.closeAll());
}

// The keystore set-up makes has its password in android/key.properties; one
// made by hand without that file has the slug as its password.
TEST_F(SectionCommandsTest, AuthShaUploadsBothFingerprintsOfTheSlugKeystore) {
    // The slug of "My Shop App!" is my_shop_app. The first round uses it as the password and
    // writes no key.properties; the second uses another password, which the command can learn only
    // from that file.
    for (const char *password : {"my_shop_app", "6f5267e7074fd58a9d247f9e4981a13f"}) {
        SCOPED_TRACE(password);
        // keytool will not generate a key under an alias that already exists, so the keystore of
        // the round before has to go. Removing key.properties keeps each round to its own source
        // of the password.
        QFile::remove(folder.path() + "/my_shop_app.jks");
        QFile::remove(folder.path() + "/android/key.properties");
        QProcess keytool;
        keytool.start("keytool", {"-genkeypair", "-keystore", folder.path() + "/my_shop_app.jks", "-alias",
                                  "my_shop_app", "-storepass", password, "-keypass", password, "-dname", "CN=Test",
                                  "-keyalg", "RSA", "-keysize", "2048", "-validity", "2"});
        // The limit is two minutes, in milliseconds. The wait also returns false if keytool could
        // not be started, so the test needs it on the PATH.
        ASSERT_TRUE(keytool.waitForFinished(120000));
        if (QString::fromLatin1(password) != u"my_shop_app")
            folder.write("android/key.properties", QByteArray("storeFile=my_shop_app.jks\nstorePassword=") + password +
                                                       "\nkeyAlias=my_shop_app\nkeyPassword=" + password + "\n");
        const QString path = "/v1beta1/projects/acme-shop-dev/androidApps/1:111:android:bb01/sha";
        google.script("POST", path, FakeGoogleServer::Answer{});
        // Requests pile up over the rounds, so this round's are found by offset: the first round
        // reads entries 0 and 1, the second 2 and 3.
        const qsizetype before = google.requests().size();
        const CommandRun r = run({"auth", "sha", "0", "--env", "dev"});
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_EQ(google.requests().size(), before + 2);
        // The first upload carries the SHA-1 fingerprint, and the command must print exactly the
        // value it sent. The second is recognised by its certType.
        const std::string sha1 = google.requests()[before].json()["shaHash"];
        EXPECT_NE(r.out.find("sha1 " + sha1 + "\n"), std::string::npos) << r.out;
        EXPECT_EQ(google.requests()[before + 1].json()["certType"], "SHA_256");
    }

    // The keystore of the last round is still there, so the missing prod Android app is what stops
    // this command.
    const CommandRun prod = run({"auth", "sha", "0", "--env", "prod"});
    EXPECT_EQ(prod.code, 1);
    EXPECT_NE(prod.err.find("no Android app is chosen for the prod environment"), std::string::npos) << prod.err;
}

TEST_F(SectionCommandsTest, AuthShaWithoutKeystoreFailsBeforeSending) {
    const CommandRun r = run({"auth", "sha", "0", "--env", "dev"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Failed to get SHA certificates"), std::string::npos) << r.err;
    // The dev app is set, so only the keystore is lacking. The fingerprints have to be read before
    // anything is sent, and an empty request list proves that order.
    EXPECT_TRUE(google.requests().isEmpty());
}

} // namespace

// Every headless command that calls Google, once, against the fake that
// checks each request against Google's published definitions. Prints the
// published methods Pendrel calls.
TEST_F(SectionCommandsTest, EveryHeadlessGoogleCommandFitsThePublishedMethods) {
    if (!GoogleContracts::installed()) GTEST_SKIP() << GoogleContracts::unavailableReason().toStdString();
    google.seedWorkspace();
    google.script("POST", "/v1/projects/acme-shop-dev/messages:send",
                  FakeGoogleServer::Answer{200, R"({"name":"m1"})"});
    google.script("POST", "/v1beta1/projects/acme-shop-dev/androidApps/1:111:android:bb01/sha",
                  FakeGoogleServer::Answer{});
    // Lists the prod Android app that a `firebase select` command below picks by its ID.
    google.script(
        "GET", "/v1beta1/projects/acme-shop-prod/androidApps",
        FakeGoogleServer::Answer{200, R"({"apps":[{"appId":"1:222:android:ee01","packageName":"com.acme.shop"}]})"});
    // Real configuration files for the four apps firebase-files fetches.
    const struct {
        const char *path, *file;
    } configs[] = {
        {"acme-shop-dev/androidApps/1:111:android:bb01", "android_dev.json"},
        {"acme-shop-dev/iosApps/1:111:ios:aa01", "ios_dev.plist"},
        {"acme-shop-prod/androidApps/1:222:android:ee01", "android_prod.json"},
        {"acme-shop-prod/iosApps/1:222:ios:dd01", "ios_prod.plist"},
    };
    for (const auto &config : configs) {
        QFile file(QStringLiteral(PENDREL_FIREBASE_DATA "/") + config.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << config.file;
        // The configuration file travels as base64 text inside the JSON answer.
        const nlohmann::ordered_json answer = {{"configFilename", config.file},
                                               {"configFileContents", file.readAll().toBase64().toStdString()}};
        google.script("GET", QStringLiteral("/v1beta1/projects/%1/config").arg(config.path),
                      FakeGoogleServer::Answer{200, QByteArray::fromStdString(answer.dump())});
    }
    // `auth sha` below needs this keystore. Its password is the slug, so no key.properties is
    // written.
    QProcess keytool;
    keytool.start("keytool", {"-genkeypair", "-keystore", folder.path() + "/my_shop_app.jks", "-alias", "my_shop_app",
                              "-storepass", "my_shop_app", "-keypass", "my_shop_app", "-dname", "CN=Test", "-keyalg",
                              "RSA", "-keysize", "2048", "-validity", "2"});
    ASSERT_TRUE(keytool.waitForFinished(120000));
    // Order matters: firebase-files comes last because it fetches the files of all four apps.
    // SetUp stores the dev Android app, and the three select commands store the others.
    const QList<QStringList> commands = {
        {"firebase", "projects"},
        {"firebase", "apps", "0", "--env", "dev", "--platform", "android"},
        {"firebase", "apps", "0", "--env", "dev", "--platform", "ios"},
        {"firebase", "apps", "0", "--env", "dev", "--platform", "web"},
        {"firebase", "add-app", "0", "--env", "dev", "--platform", "web"},
        {"firebase", "select", "0", "--env", "dev", "--platform", "ios", "--app", "1:111:ios:aa01"},
        {"firebase", "select", "0", "--env", "prod", "--platform", "ios", "--app", "1:222:ios:dd01"},
        {"firebase", "select", "0", "--env", "prod", "--platform", "android", "--app", "1:222:android:ee01"},
        {"push", "send", "0", "--env", "dev", "--token", "device-1", "--title", "Hi", "--body", "There"},
        {"auth", "sha", "0", "--env", "dev"},
        {"firebase-files", "0"},
    };
    std::map<QString, QStringList> methods; // published method -> the commands that call it
    for (const QStringList &command : commands) {
        const qsizetype before = google.requests().size();
        const CommandRun r = run(command);
        EXPECT_EQ(r.code, 0) << command.join(' ').toStdString() << ": " << r.err;
        for (qsizetype i = before; i < google.requests().size(); ++i) {
            const auto &request = google.requests()[i];
            // An empty list means that the request fitted none of the published methods.
            ASSERT_FALSE(request.methods.isEmpty())
                << request.method.toStdString() << ' ' << request.path.toStdString();
            // Only the first two words name the caller, so the three `firebase apps` runs, one per
            // platform, appear once as "firebase apps".
            if (!methods[request.methods.first()].contains(command.mid(0, 2).join(' ')))
                methods[request.methods.first()] << command.mid(0, 2).join(' ');
        }
    }
    std::string table = "Published methods Pendrel's headless commands call:\n";
    for (const auto &[method, callers] : methods)
        table += "  " + method.toStdString() + "  <- " + QStringList(callers).join(", ").toStdString() + '\n';
    std::cout << table;
}
