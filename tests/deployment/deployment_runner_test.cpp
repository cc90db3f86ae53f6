// Real deployments in a project folder cloned from the bundled template: the
// template's own setup_fastlane.sh and deploy scripts run, with stand-ins for
// fastlane, which and bundle first on the deployment's PATH.
#include "deployment/deployment_stand_ins.h"
#include "services/deployment_runner.h"
#include "support/await.h"
#include "support/stub_tools.h"
#include "support/temp_dir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct DeploymentRunnerTest : ::testing::Test {
    StubTools tools;
    TempDir root;
    ProjectPtr project;
    std::shared_ptr<DeploymentConfig> config;
    QStringList log;

    void SetUp() override {
        const QString folder = root.file(QStringLiteral("app"));
        // A failed assertion here ends SetUp(), and the test body is then skipped, so no test runs
        // against a half-made clone.
        ASSERT_TRUE(cloneTemplate(folder));
        project = std::make_shared<Project>(QStringLiteral("1700"), QStringLiteral("Shop"),
                                            QStringLiteral("com.example.shop"), folder, Utf8Text(), Utf8Text());
        addDeploymentStandIns(tools, QStringLiteral("env > \"$HOME/fastlane.env\"\n"
                                                    "printf 'lane %s %s\\n' \"$1\" \"$2\"\n"
                                                    "printf 'first problem\\n\\nsecond problem\\n' >&2\n"
                                                    "[ -f \"$HOME/slow\" ] && sleep 30\n"
                                                    "exit \"$(cat \"$HOME/exit\" 2>/dev/null || echo 0)\"\n"));
        writeFile(root.file(QStringLiteral("firebase.json")), "{\"type\":\"service_account\"}");
        config = DeploymentConfig::fromMap(
            QStringLiteral("1700"), Environment::Dev,
            {{QStringLiteral("SCHEME"), QStringLiteral("dev")},
             {QStringLiteral("BUNDLE_IDENTIFIER"), QStringLiteral("com.example.shop.dev")},
             {QStringLiteral("FLUTTER_VERSION"), QStringLiteral("3.13.0")},
             {QStringLiteral("FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH"),
              root.file(QStringLiteral("firebase.json"))},
             {QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_APP"), QStringLiteral("1:42:android:abc")},
             {QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS"), QStringLiteral("a@x.io")}});
    }

    // Returns void because ASSERT_TRUE needs that; a failure leaves this helper but not the
    // calling test. The file is flushed and closed when it goes out of scope, so a script started
    // afterwards reads the full content.
    static void writeFile(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Blocks until the run has ended. Lines are appended to log, so a test that deploys more than
    // once has to clear it between runs.
    DeploymentOutcome deploy(ProcessStopper stopper = {}) {
        return await(DeploymentRunner::deploy(
            config, project, [this](const QString &line) { log << line; }, stopper));
    }
};

TEST_F(DeploymentRunnerTest, SuccessfulRunReachesTheScriptWithTheEnvironment) {
    const DeploymentOutcome outcome = deploy();
    EXPECT_TRUE(outcome.succeeded) << log.join(u'\n').toStdString();
    EXPECT_EQ(outcome.scriptExitCode, 0);
    // Guards the indexed reads of entries 0 to 4 below; going on with a shorter log would index
    // out of range.
    ASSERT_GE(log.size(), 5);
    EXPECT_EQ(log[0], "Setting up fastlane...");
    EXPECT_TRUE(log[1].startsWith(u'{')) << log[1].toStdString();
    EXPECT_EQ(log[2], tools.home() + QStringLiteral("/.rbenv/shims/fastlane\n")); // unchanged, as one entry
    EXPECT_EQ(log[3], "Generating environment file...");
    EXPECT_EQ(log[4], "Copying required files...");
    // From here on the output is checked by presence, not by position.
    EXPECT_TRUE(log.contains("$ Running deployment script for dev..."));
    EXPECT_TRUE(log.contains("SCHEME: dev"));
    EXPECT_TRUE(log.contains(project->path));      // pwd
    EXPECT_TRUE(log.contains("lane android dev")); // stdout unchanged
    // Two lines in one chunk of standard error; the empty one between gives nothing.
    EXPECT_EQ(log.filter(QStringLiteral("Error: ")), (QStringList{"Error: first problem", "Error: second problem"}));
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"", "🎉 Deployment completed successfully!"}));

    QFile env(tools.home() + QStringLiteral("/fastlane.env"));
    ASSERT_TRUE(env.open(QIODevice::ReadOnly));
    const QString seen = QString::fromUtf8(env.readAll());
    for (const char *variable :
         {"FASTLANE_SKIP_UPDATE_CHECK=true", "FASTLANE_DISABLE_COLORS=true", "CI=false",
          "FASTLANE_ENABLE_TERMINAL_INTERACTIVE=1", "LC_ALL=en_US.UTF-8", "TERM=xterm-256color", "SCHEME=dev"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(variable))) << variable;
    // The script was given the copy in the project's credentials folder.
    EXPECT_TRUE(seen.contains(QStringLiteral("FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH=") + project->path +
                              QStringLiteral("/credentials/firebase.json")));
}

TEST_F(DeploymentRunnerTest, SecretLookingValuesInTheEnvironmentLineAreMasked) {
    tools.setEnv("MATCH_PASSWORD", QStringLiteral("hunter2"));
    deploy();
    ASSERT_GE(log.size(), 2);
    EXPECT_FALSE(log[1].contains(QStringLiteral("hunter2")));
    // The name has to stay visible with its value masked; the check above alone would also pass if
    // the variable were missing from the line.
    EXPECT_TRUE(log[1].contains(QStringLiteral("MATCH_PASSWORD: ****")));
}

TEST_F(DeploymentRunnerTest, ScriptExitCodeOneFailsTheRun) {
    writeFile(tools.home() + QStringLiteral("/exit"), "1");
    const DeploymentOutcome outcome = deploy();
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.scriptExitCode, 1);
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"", "❌ Deployment failed with exit code: 1"}));
}

TEST_F(DeploymentRunnerTest, UnwritableEnvironmentFileFailsTheRunAtThatStep) {
    // The path is absolute but no such folder exists, so the run gets past the check for an
    // absolute folder and fails later. The exit code stays unset because no script result was
    // reached.
    project->path = root.file(QStringLiteral("missing"));
    const DeploymentOutcome outcome = deploy();
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_FALSE(outcome.scriptExitCode.has_value());
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[log.size() - 2], "");
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Error: Deployment failed: "))) << log.last().toStdString();
}

// A setting stored with a line break (before such settings were refused)
// would add a line of its own to the environment file: the run stops before
// the file is written and fastlane never starts.
TEST_F(DeploymentRunnerTest, ASettingWithALineBreakStopsTheRunBeforeTheEnvironmentFile) {
    // Set directly on the finished config. The part after the break has the form NAME=value, so
    // written out it would read as a second setting.
    config->androidFirebaseTesters = QStringLiteral("qa@x.io\nPATH=/tmp/evil:/usr/bin");
    const DeploymentOutcome outcome = deploy();
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_FALSE(outcome.scriptExitCode.has_value());
    EXPECT_EQ(log.last(), "Error: Deployment failed: Exception: ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS must not "
                          "contain line breaks, tabs or other control characters");
    EXPECT_FALSE(QFile::exists(project->path + QStringLiteral("/.env.development")));
    EXPECT_FALSE(QFile::exists(tools.home() + QStringLiteral("/fastlane.env")));
}

// Every child runs in the project folder: without an absolute one they would
// run wherever Pendrel was started. Nothing runs then.
TEST_F(DeploymentRunnerTest, AProjectWithoutAnAbsoluteFolderRunsNothing) {
    // A null path, a blank one and a relative one. The first two share the reason "the project has
    // no folder", and the message quotes the path exactly as it was given.
    for (const QString &folder : {QString(), QStringLiteral("  "), QStringLiteral("app")}) {
        SCOPED_TRACE(folder.toStdString());
        log.clear();
        project->path = folder;
        const DeploymentOutcome outcome = deploy();
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_FALSE(outcome.scriptExitCode.has_value());
        // Compares the whole log, so even a first "Setting up fastlane..." line would fail the
        // test. That is why the log is cleared for each folder.
        EXPECT_EQ(log,
                  (QStringList{"", QStringLiteral("Error: Deployment failed: Exception: Cannot deploy from the project "
                                                  "folder \"%1\": %2")
                                       .arg(folder, folder == u"app" ? "it is not an absolute path"
                                                                     : "the project has no folder")}));
    }
}

TEST_F(DeploymentRunnerTest, StopEndsALongRunningScript) {
    writeFile(tools.home() + QStringLiteral("/slow"), "");
    ProcessStopper stopper;
    QTimer poll;
    // The lambda holds its own copy of the stopper, so the test relies on copies sharing one state
    // with the one given to deploy(). Waiting for the lane line makes sure the script is already
    // running when it is stopped; later ticks may call stop() again.
    QObject::connect(&poll, &QTimer::timeout, [this, stopper]() mutable {
        if (log.contains("lane android dev")) stopper.stop();
    });
    poll.start(50);
    QElapsedTimer clock;
    clock.start();
    const DeploymentOutcome outcome = deploy(stopper);
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_FALSE(outcome.succeeded);
    // A script ended by a signal reports the negated signal number: SIGTERM is 15, hence -15.
    EXPECT_EQ(outcome.scriptExitCode, -15);
    EXPECT_EQ(log.last(), "❌ Deployment failed with exit code: -15");
}

} // namespace
