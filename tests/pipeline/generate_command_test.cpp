/*
 * Runs the built pendrel program as a child process and checks its exit codes, its two output
 * streams and the files it leaves. Where a test needs a project, it adds one through the command
 * line, takes the key from the printed JSON and passes it to later calls, which find the project
 * again through the documents folder. The Firebase choice is written straight into the store
 * between two calls. While a child runs, the test keeps handling events, because the fake server
 * lives in the test process.
 */
#include "pipeline/pipeline_fixture.h"

#include "models/record_layouts.h"
#include "providers/projects_provider.h"
#include "store/record_store.h"
#include "support/await.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <csignal>

namespace {

// An unreadable file gives the same empty result as an empty one, so check for emptiness before
// comparing two results.
QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `pendrel project add` and then `pendrel generate KEY` / `firebase-files KEY`
// as separate processes, with the stubs, the template and the fake server of
// the pipeline fixture. The test's event loop runs while they do, so that the
// fake server can answer.
class GenerateCommand : public PipelineFixture {
protected:
    struct Result {
        // -1 stays when the program could not be started, and no test expects that code.
        int exitCode = -1;
        QString out, err;
    };

    // insert() replaces a value of the same name, so settings from the developer's own shell
    // cannot reach the child through these four names.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PENDREL_DOCUMENTS_DIR"), documents);
        env.insert(QStringLiteral("PENDREL_TEMPLATE_REPO"), templateRepo);
        env.insert(QStringLiteral("PENDREL_FIREBASE_MANAGEMENT_URL"), settings().firebaseManagementUrl);
        env.insert(QStringLiteral("PENDREL_ACCESS_TOKEN"), QStringLiteral("token-for-tests"));
        return env;
    }

    // Waits for the program to end, for 120 seconds at most. whileRunning is called once, after
    // the first slice of waiting and even if the program has ended by then; it may itself block
    // and handle events.
    Result pendrel(const QStringList &args, std::function<void(QProcess &)> whileRunning = {}) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(PENDREL_BINARY), args);
        if (!process.waitForStarted()) return {};
        bool acted = false;
        QDeadlineTimer deadline(120000);
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            // Both calls are needed: processEvents() lets the fake server answer the child, and
            // waitForFinished() waits up to 10 ms for the child, so that the loop does not spin.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            process.waitForFinished(10);
            // The comma expression calls the void callback and then yields true, which keeps it
            // from being called again.
            if (whileRunning && !acted) acted = (whileRunning(process), true);
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // The key is parsed and dumped again, which turns a JSON number into plain digits that fit
    // both a command line and toLongLong().
    QString addProject() {
        const QString icon = work.write(QStringLiteral("icon.png"), "icon bytes");
        const Result added = pendrel({"project", "add", "--name", "Pendrel Shop", "--bundle-id", "com.example.shop",
                                      "--path", folder, "--prod-icon", icon, "--dev-icon", icon});
        EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
        return QString::fromStdString(nlohmann::json::parse(added.out.toStdString())["key"].dump());
    }

    // Binds both environments to the fake Firebase projects and apps, as the
    // window's Firebase section saves them.
    void bindFirebase(qint64 key) {
        RecordStore store;
        store.initialise(documents);
        registerRecordLayouts(store);
        const ProjectPtr stored = await(projectProvider(store, key));
        ASSERT_TRUE(stored);
        // Only the six Firebase ids are taken from the fixture's project. The stored key, folder
        // and icons must stay, since the later calls look the project up by that key.
        const ProjectPtr bound = makeProject();
        stored->devFirebaseProjectId = bound->devFirebaseProjectId;
        stored->devAndroidAppId = bound->devAndroidAppId;
        stored->devIosAppId = bound->devIosAppId;
        stored->prodFirebaseProjectId = bound->prodFirebaseProjectId;
        stored->prodAndroidAppId = bound->prodAndroidAppId;
        stored->prodIosAppId = bound->prodIosAppId;
        Projects projects(store);
        await(projects.updateProject(stored));
        // Closed before returning, so that this process no longer has the store open when the next
        // child works on the same documents folder.
        await(store.closeAll());
    }
};

TEST_F(GenerateCommand, GeneratesAProjectAddedFromTheCommandLine) {
    const QString key = addProject();
    // Before the Firebase apps are chosen the run stops at step 14, with the
    // red line on standard error. --verbose shows the commands' environment
    // and search path, once.
    const Result unbound = pendrel({QStringLiteral("generate"), key, QStringLiteral("--verbose")});
    EXPECT_EQ(unbound.exitCode, 1);
    EXPECT_TRUE(unbound.out.contains(QStringLiteral("Step 13 of 16: Running the code generators")));
    EXPECT_TRUE(unbound.err.contains(
        QStringLiteral("❌ Error during code generation: Exception: The dev environment has no Firebase project")))
        << unbound.err.toStdString();
    EXPECT_EQ(unbound.out.count(QStringLiteral("Environment Paths:")), 1);
    // The failed run has already put a keystore into the project folder. Its bytes are compared
    // with those after the second run, and an empty read must end the test here, or two unreadable
    // files would count as equal.
    const QByteArray keystore = bytesOf(file(QStringLiteral("pendrel_shop.jks")));
    ASSERT_FALSE(keystore.isEmpty());

    bindFirebase(key.toLongLong());
    const Result generated = pendrel({QStringLiteral("generate"), key});
    EXPECT_EQ(generated.exitCode, 0) << generated.err.toStdString();
    EXPECT_TRUE(generated.out.contains(QStringLiteral("Code generation completed successfully! 🎉\n")));
    EXPECT_FALSE(generated.out.contains(QStringLiteral("Environment Paths:")));
    // The second run says where the first one's folder went, and keeps its key.
    EXPECT_TRUE(generated.out.contains(QStringLiteral("The previous contents of %1 are in ").arg(folder)))
        << generated.out.toStdString();
    EXPECT_EQ(bytesOf(file(QStringLiteral("pendrel_shop.jks"))), keystore);
    // Neither stream may show the access token, and this includes the first run, where --verbose
    // prints the commands' environment.
    for (const Result &r : {unbound, generated}) {
        EXPECT_FALSE(r.out.contains(QStringLiteral("token-for-tests")));
        EXPECT_FALSE(r.err.contains(QStringLiteral("token-for-tests")));
    }
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("pendrel_shop.jks"))));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("lib/firebase_options_prod.dart"))));

    // Removed first, because the file left by the full run would satisfy the check below even if
    // the command wrote nothing.
    QFile::remove(file(QStringLiteral("lib/firebase_options_dev.dart")));
    const Result regenerated = pendrel({QStringLiteral("firebase-files"), key});
    EXPECT_EQ(regenerated.exitCode, 0) << regenerated.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("lib/firebase_options_dev.dart"))));
}

TEST_F(GenerateCommand, CtrlCTermAndHangupStopTheRunningCommandsGroupWith128PlusTheSignal) {
    const QString key = addProject();
    tools.setEnv("STUB_FVM_SLEEP", QStringLiteral("1"));
    // The expected code is 128 plus the signal's number: 128 + 2 = 130 for SIGINT, 128 + 15 = 143
    // for SIGTERM and 128 + 1 = 129 for SIGHUP.
    for (const auto &[signal, exitCode] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129}}) {
        SCOPED_TRACE(signal);
        // The pid of the round before would end the wait too early, and the signal could then come
        // before this round's fvm call.
        QFile::remove(tools.root() + QStringLiteral("/sleep.pid"));
        qint64 sleeper = 0;
        const Result run = pendrel({QStringLiteral("generate"), key}, [&](QProcess &process) {
            // A failed assertion here only leaves the lambda, without sending the signal. sleeper
            // is then not above 0, and the check after the run ends the test.
            ASSERT_TRUE(waitUntil([&] { return (sleeper = sleeperPid()) > 0; }));
            ::kill(static_cast<pid_t>(process.processId()), signal);
        });
        EXPECT_EQ(run.exitCode, exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Stopped by the user"))) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("Step 9 of 16")));
        ASSERT_GT(sleeper, 0);
        // The signal went to pendrel alone, so the sleep ends early only if pendrel stops the
        // command together with its children.
        EXPECT_TRUE(waitUntil([&] { return processEnded(sleeper); })) << "the command's child outlived the run";
    }
}

TEST_F(GenerateCommand, AMissingProjectFolderFailsAtStepOneInTheUsersWords) {
    const QString key = addProject();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const Result run = pendrel({QStringLiteral("generate"), key});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Step 1 of 16")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("Step 2 of 16")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("The project folder %1 does not exist. Create it or choose another "
                                                "folder for this project.")
                                     .arg(folder)))
        << run.err.toStdString();
    // The message must speak of the folder, without the name of a system call.
    EXPECT_FALSE(run.err.contains(QStringLiteral("chdir")));
}

// Exit code 2 means that the arguments could not be used, as with a missing key, the key x or an
// unknown option. A well-formed key without a project gives 1 instead, as the next test checks.
TEST_F(GenerateCommand, UsageErrors) {
    EXPECT_EQ(pendrel({QStringLiteral("generate")}).exitCode, 2);
    EXPECT_EQ(pendrel({QStringLiteral("firebase-files"), QStringLiteral("x")}).exitCode, 2);
    const Result unknown = pendrel({QStringLiteral("generate"), QStringLiteral("0"), QStringLiteral("--fast")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("--fast")));
    EXPECT_EQ(pendrel({QStringLiteral("firebase-files"), QStringLiteral("--help")}).exitCode, 0);
}

TEST_F(GenerateCommand, FirebaseFilesFailsForAMissingProject) {
    const Result run = pendrel({QStringLiteral("firebase-files"), QStringLiteral("7")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no project with key 7"))) << run.err.toStdString();
}

} // namespace
