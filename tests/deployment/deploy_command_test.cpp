// `pendrel deploy` and `pendrel deploy-config` run as separate processes on a
// project added with `pendrel project add`, whose folder is a clone of the
// bundled template: its own setup_fastlane.sh and deploy_dev.sh run, with
// stand-ins for fastlane, which and bundle first on the deployment's PATH.
#include "deployment/deployment_stand_ins.h"
#include "models/record_layouts.h"
#include "services/deployment_service.h"
#include "store/box.h"
#include "store/record_store.h"
#include "store/table_layout.h"
#include "support/await.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A deployment record as another writer may have left it: the environment is
// whatever text it holds, not only dev or prod.
struct ForeignDeploymentConfig : StoredObject {
    QString projectId, environment, scheme, bundleIdentifier;
};

// Stores `record` under `key` in the box of deployment settings of `documents`,
// leaving no earlier record in the file.
void storeForeign(const QString &documents, const QString &key, std::shared_ptr<ForeignDeploymentConfig> record) {
    using T = ForeignDeploymentConfig;
    RecordStore store;
    store.initialise(documents);
    store.registry().registerLayout(
        record_type_ids::kDeploymentConfig,
        std::make_shared<TableLayout<T>>(
            QStringLiteral("DeploymentConfig"),
            std::vector<LayoutField<T>>{field("projectId", &T::projectId), field("environment", &T::environment),
                                        field("scheme", &T::scheme), field("bundleIdentifier", &T::bundleIdentifier)}));
    const std::shared_ptr<Box> box = await(store.openBox<T>(DeploymentService::boxName));
    await(box->put(StoreKey(key), std::move(record)));
    await(box->compact());
    await(store.closeAll());
}

struct Result {
    int exitCode = -1;
    QString out, err;
};

// Every setting deploy_dev.sh and the headless check need, for --set.
QStringList completeDevSettings(const QString &credentials) {
    return {"--set", "IOS_TEAM_ID=TEAM1",
            "--set", "FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH=" + credentials,
            "--set", "ANDROID_FIREBASE_APP_DISTRIBUTION_APP=1:42:android:abc",
            "--set", "IOS_FIREBASE_APP_DISTRIBUTION_APP=1:42:ios:def",
            "--set", "ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS=a@x.io",
            "--set", "IOS_FIREBASE_APP_DISTRIBUTION_TESTERS=b@x.io"};
}

// A process that exists and is not a zombie waiting for its parent.
bool isRunning(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray fields = stat.readAll();
    const qsizetype state = fields.lastIndexOf(')') + 2;
    return state < fields.size() && fields[state] != 'Z';
}

class DeployCommand : public ::testing::Test {
protected:
    StubTools tools;
    TempDir root;
    QString folder = root.file(QStringLiteral("app"));
    QString credentials = root.write(QStringLiteral("firebase.json"), "{\"type\":\"service_account\"}");
    QString key;

    void SetUp() override {
        ASSERT_TRUE(cloneTemplate(folder));
        // With $HOME/slow the lane waits on a child of its own, whose id it
        // leaves in $HOME/sleep.pid.
        addDeploymentStandIns(tools, QStringLiteral("printf 'lane %s %s\\n' \"$1\" \"$2\"\n"
                                                    "printf 'upload warning\\n' >&2\n"
                                                    "if [ -f \"$HOME/slow\" ]; then\n"
                                                    "  sleep 60 & echo $! > \"$HOME/sleep.pid\"; wait\n"
                                                    "fi\n"
                                                    "exit \"$(cat \"$HOME/exit\" 2>/dev/null || echo 0)\"\n"));
        tools.setEnv("PENDREL_DOCUMENTS_DIR", root.file(QStringLiteral("documents")));

        const QString icon = root.write(QStringLiteral("icon.png"), "icon bytes");
        const Result added = pendrel({"project", "add", "--name", "Pendrel Shop", "--bundle-id", "com.example.shop",
                                      "--path", folder, "--prod-icon", icon, "--dev-icon", icon});
        ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
        key = QString::fromStdString(nlohmann::json::parse(added.out.toStdString())["key"].dump());
    }

    // Runs the binary with the test's environment (the stand-ins' HOME and
    // PATH); whileRunning is called once, soon after it started.
    static Result pendrel(const QStringList &args, const std::function<void(QProcess &)> &whileRunning = {}) {
        QProcess process;
        process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        process.start(QStringLiteral(PENDREL_BINARY), args);
        if (!process.waitForStarted()) return {};
        if (whileRunning) whileRunning(process);
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    Result deployConfig(const QStringList &more = {}) const {
        return pendrel(QStringList{"deploy-config", key, "--env", "dev"} + more);
    }
    Result deploy() const { return pendrel({"deploy", key, "--env", "dev"}); }

    void writeHomeFile(const QString &name, const QByteArray &bytes) const {
        QFile file(tools.home() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static nlohmann::json record(const Result &printed) {
        return nlohmann::json::parse(printed.out.toStdString(), nullptr, false);
    }
};

TEST_F(DeployCommand, DeployConfigStartsFromTheSectionsDefaultsAndKeepsTheChange) {
    const Result none = deployConfig();
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("no deployment settings stored for dev"))) << none.err.toStdString();

    const Result changed = deployConfig({"--set", "SCHEME=x"});
    ASSERT_EQ(changed.exitCode, 0) << changed.err.toStdString();
    const nlohmann::json saved = record(changed);
    EXPECT_EQ(saved["scheme"], "x");
    EXPECT_EQ(saved["environment"], "dev");
    // The bundle identifier the section shows for this project, not a placeholder.
    EXPECT_EQ(saved["bundleIdentifier"], "com.example.shop.dev");
    EXPECT_EQ(saved["flutterVersion"],
              DeploymentService::templateFlutterVersion.toStdString()); // what the template needs
    EXPECT_TRUE(saved["iosTeamId"].is_null());
    EXPECT_EQ(saved.size(), 15u);

    EXPECT_EQ(record(deployConfig()), saved);
}

TEST_F(DeployCommand, DeployConfigRefusesBadSettingsWithoutSaving) {
    ASSERT_EQ(deployConfig({"--set", "SCHEME=x"}).exitCode, 0);
    const struct {
        QStringList args;
        const char *message;
    } cases[] = {
        {{"--env", "dev", "--set", "SCHEME=y", "--set", "SCHEMA=y"}, "unknown setting SCHEMA"},
        {{"--env", "dev", "--set", "PROJECT_ID=other"}, "unknown setting PROJECT_ID"},
        {{"--env", "dev", "--set", "SCHEME"}, "NAME=VALUE"},
        {{"--env", "staging", "--set", "SCHEME=y"}, "unknown environment 'staging' (expected dev or prod)"},
        // A line break would smuggle a setting of its own into the environment file.
        {{"--env", "dev", "--set", "ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS=qa@x.io\nPATH=/tmp/evil:/usr/bin"},
         "ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS must not contain line breaks"},
        {{"--env", "dev", "--set", "SCHEME=dev\rX=1"}, "SCHEME must not contain line breaks"},
        {{"--env", "dev", "--set", "IOS_TEAM_ID=T\tEAM"}, "IOS_TEAM_ID must not contain line breaks"},
        {{"--env", "dev", "--set", "FLUTTER_VERSION=3.16\x1b[0m"}, "FLUTTER_VERSION must not contain line breaks"},
    };
    for (const auto &c : cases) {
        const Result refused = pendrel(QStringList{"deploy-config", key} + c.args);
        EXPECT_EQ(refused.exitCode, 2) << c.message;
        EXPECT_TRUE(refused.err.contains(QString::fromLatin1(c.message))) << refused.err.toStdString();
        EXPECT_TRUE(refused.out.isEmpty());
    }
    EXPECT_EQ(record(deployConfig())["scheme"], "x");
}

TEST_F(DeployCommand, DeployIsRefusedWithoutCompleteStoredSettings) {
    const Result none = deploy();
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("no deployment settings stored for dev"))) << none.err.toStdString();

    ASSERT_EQ(deployConfig({"--set", "SCHEME=dev"}).exitCode, 0);
    const Result partial = deploy();
    EXPECT_EQ(partial.exitCode, 1);
    EXPECT_TRUE(partial.err.contains(QStringLiteral("required settings without a value: IOS_TEAM_ID, "
                                                    "FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH")))
        << partial.err.toStdString();
    EXPECT_TRUE(partial.out.isEmpty());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/.env.development")));
}

// A stored environment is read as exactly dev or prod. Any other text (another
// case, a name of its own, blanks) used to reach the deployment as it was:
// its missing-settings check took it for neither environment and let every
// field pass, and the run took it for prod (deploy_prod.sh, .env.production).
// Now the record is refused with the message of a wrong --env, nothing runs
// and nothing is written.
TEST_F(DeployCommand, AStoredEnvironmentOtherThanDevOrProdIsRefused) {
    const Result saved = deployConfig({"--set", "SCHEME=dev"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const QString projectId = QString::fromStdString(record(saved)["projectId"].get<std::string>());
    for (const char *stored : {"Prod", "staging", "", " dev"}) {
        SCOPED_TRACE(stored);
        auto foreign = std::make_shared<ForeignDeploymentConfig>();
        foreign->projectId = projectId;
        foreign->environment = QString::fromLatin1(stored);
        foreign->scheme = QStringLiteral("prod");
        foreign->bundleIdentifier = QStringLiteral("com.example.shop");
        storeForeign(root.file(QStringLiteral("documents")), projectId + QStringLiteral("_dev"), foreign);
        for (const Result &refused : {deploy(), deployConfig()}) {
            EXPECT_EQ(refused.exitCode, 1);
            EXPECT_TRUE(refused.err.contains(
                QStringLiteral("unknown environment '%1' (expected dev or prod)").arg(QString::fromLatin1(stored))))
                << refused.err.toStdString();
            EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
        }
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/.env.production")));
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/.env.development")));
    }
}

// A project whose folder is empty or relative would deploy wherever pendrel
// was started (and write its environment file there): refused, run from a
// folder that must stay untouched.
TEST_F(DeployCommand, AProjectWithoutAnAbsoluteFolderIsRefused) {
    const QString icon = root.write(QStringLiteral("icon.png"), "icon bytes");
    const QString caller = root.file(QStringLiteral("caller"));
    ASSERT_TRUE(QDir().mkpath(caller));
    const struct {
        QStringList path;
        const char *problem;
    } cases[] = {{{}, "the project has no folder"}, {{"--path", "app"}, "it is not an absolute path"}};
    for (const auto &c : cases) {
        const Result added = pendrel(QStringList{"project", "add", "--name", "Loose", "--bundle-id",
                                                 "com.example.loose", "--prod-icon", icon, "--dev-icon", icon} +
                                     c.path);
        ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
        const QString loose = QString::fromStdString(nlohmann::json::parse(added.out.toStdString())["key"].dump());
        for (const QStringList &args :
             {QStringList{"deploy", loose, "--env", "dev"}, QStringList{"deploy-config", loose, "--env", "dev"},
              QStringList{"deploy-config", loose, "--env", "dev", "--set", "SCHEME=dev"}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            QProcess process;
            process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
            process.setWorkingDirectory(caller);
            process.start(QStringLiteral(PENDREL_BINARY), args);
            ASSERT_TRUE(process.waitForFinished(60000));
            EXPECT_EQ(process.exitCode(), 1);
            const QString err = QString::fromUtf8(process.readAllStandardError());
            EXPECT_TRUE(err.contains(QStringLiteral("Cannot deploy from the project folder \"%1\": %2")
                                         .arg(c.path.value(1), QString::fromLatin1(c.problem))))
                << err.toStdString();
            EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        }
    }
    EXPECT_TRUE(QDir(caller).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(DeployCommand, DeployRunsTheTemplateScriptAndExitsWithItsCode) {
    ASSERT_EQ(deployConfig(QStringList{"--set", "SCHEME=dev"} + completeDevSettings(credentials)).exitCode, 0);
    for (const int scriptCode : {0, 3}) {
        writeHomeFile(QStringLiteral("exit"), QByteArray::number(scriptCode));
        const Result run = deploy();
        EXPECT_EQ(run.exitCode, scriptCode) << run.err.toStdString();
        const QStringList lines = run.out.split(u'\n');
        EXPECT_EQ(lines.first(), "Setting up fastlane...");
        for (const char *line :
             {"Generating environment file...", "$ Running deployment script for dev...", "SCHEME: dev",
              "Running fastlane android dev", "lane android dev", "Error: upload warning"})
            EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << run.out.toStdString();
        EXPECT_TRUE(lines.contains(folder)); // pwd
        const QString result = scriptCode == 0 ? QStringLiteral("🎉 Deployment completed successfully!")
                                               : QStringLiteral("❌ Deployment failed with exit code: 3");
        EXPECT_TRUE(run.out.endsWith(u'\n' + result + u'\n')) << run.out.toStdString();
    }
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/.env.development")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/credentials/firebase.json")));
}

TEST_F(DeployCommand, CtrlCTermAndHangupStopTheScriptsProcessGroupAndExitWith128PlusTheSignal) {
    ASSERT_EQ(deployConfig(QStringList{"--set", "SCHEME=dev"} + completeDevSettings(credentials)).exitCode, 0);
    writeHomeFile(QStringLiteral("slow"), "");
    const QString pidFile = tools.home() + QStringLiteral("/sleep.pid");
    for (const auto &[signal, exitCode] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129}}) {
        SCOPED_TRACE(signal);
        QFile::remove(pidFile);
        qint64 sleeper = 0;
        const Result run = pendrel({"deploy", key, "--env", "dev"}, [&](QProcess &process) {
            QDeadlineTimer deadline(60000);
            while (sleeper == 0 && !deadline.hasExpired()) {
                process.waitForReadyRead(20); // keeps the pipes drained
                QFile file(pidFile);
                if (file.open(QIODevice::ReadOnly)) sleeper = file.readAll().trimmed().toLongLong();
            }
            ::kill(static_cast<pid_t>(process.processId()), signal);
        });
        ASSERT_GT(sleeper, 0) << run.out.toStdString();
        EXPECT_EQ(run.exitCode, exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Interrupted"))) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("❌ Deployment failed with exit code: "))) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("Dev build sent")));
        // The lane's own child went with the group.
        QDeadlineTimer gone(5000);
        while (isRunning(sleeper) && !gone.hasExpired()) QThread::msleep(20);
        EXPECT_FALSE(isRunning(sleeper));
    }
}

} // namespace
