/*
 * Runs the code generator end to end and checks what it logs, which tools it starts and what it
 * leaves on disk. The fixture supplies the project, the folder, recorded tool calls and a local
 * server in place of Google, so a test sets up its inputs, runs generation or regeneration through
 * service(), then compares the log, the commands and the files. The log member collects the lines
 * in the order they were reported, and most checks lean on that order. The stop tests start the
 * work without awaiting it, because they must act while it is still running.
 */
#include "pipeline/pipeline_fixture.h"

#include "pipeline/pipeline_support.h"
#include "support/await.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Walks the whole tree below root. The iterator promises no order, so the result suits a check
// that takes the files as a set, as the grammar check at the end of the first test does.
QStringList dartFilesBelow(const QString &root) {
    QStringList files;
    QDirIterator it(root, {QStringLiteral("*.dart")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
}

// Resolves symbolic links, so that two spellings of one folder compare equal. A path that does not
// exist gives an empty string, so the folder must be there when this is called.
QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

using Pipeline = PipelineFixture;

// Ads off in both environments and no Google client ids; the name and the
// folder hold spaces, quotes, $(...) and backticks, which must reach every
// tool literally.
TEST_F(Pipeline, RunsEveryStepInOrderWithEachArgumentLiteral) {
    // Each touch would create a file if a shell ever ran this text, and the test looks for those
    // files after the run.
    const QString name = QStringLiteral("Pendrel \"Shop\" $(touch pwned) `touch pwned2` it's");
    folder = work.file(QStringLiteral("my app $(touch pwned3) 'q'"));
    QDir().mkpath(folder);
    const ProjectPtr project = makeProject(name, folder);
    // The slug is lower case, and each run of other characters becomes one underscore: the quote,
    // blank, dollar sign and bracket between Shop and touch give a single "_", and the apostrophe
    // in "it's" gives "it_s".
    const QString s = QStringLiteral("pendrel_shop_touch_pwned_touch_pwned2_it_s");
    ASSERT_EQ(CodeGeneratorService::slug(name), s);

    ASSERT_TRUE(generate(project)) << log.join(u'\n').toStdString();

    // The template is cloned into a new folder beside the project folder.
    QStringList run = commands();
    // The clone goes to a folder whose name ends in a part that differs from run to run, so only
    // the text up to ".new-" can be compared. The two-argument arg() fills both places in one
    // pass, so text inside the folder name is never taken for a placeholder.
    const QString clonePrefix = QStringLiteral("git clone -b widgets %1 %2.new-").arg(templateRepo, folder);
    // Guards run[2]: the clone is the third command, after the Ruby and pod version checks.
    ASSERT_GE(run.size(), 3);
    EXPECT_TRUE(run[2].startsWith(clonePrefix)) << run[2].toStdString();
    // With the changing end cut off, the whole list can be compared in one step below.
    run[2] = clonePrefix;
    // Blanks count in these texts. With no Google client ids, the last line keeps an empty value
    // after each flag, which shows as two spaces after --dev and one trailing space after --prod.
    QStringList expected{
        QStringLiteral("ruby --version"),
        QStringLiteral("pod --version"),
        clonePrefix,
        QStringLiteral("chmod +x remove_ads.sh"),
        QStringLiteral("./remove_ads.sh "),
#ifdef Q_OS_MACOS
        QStringLiteral("chmod +x clean.sh"),
        QStringLiteral("./clean.sh "),
#endif
        QStringLiteral("fvm flutter pub get"),
        QStringLiteral("chmod +x rename.sh"),
        QStringLiteral("./rename.sh %1 com.example.shop %2").arg(s, name),
        QStringLiteral("chmod +x generate_keystore.sh"),
        QStringLiteral("./generate_keystore.sh %1 %1 %2").arg(s, folder),
        QStringLiteral("fvm flutter pub get"),
        QStringLiteral("fvm flutter pub run flutter_launcher_icons -f flutter_launcher_icons*"),
        QStringLiteral("fvm flutter pub run build_runner build --delete-conflicting-outputs"),
        QStringLiteral("chmod +x setup_google_login.sh"),
        QStringLiteral("./setup_google_login.sh --dev  --prod "),
    };
    EXPECT_EQ(run, expected);
    // Expected working folder of the project's tools, in resolved form. It is taken after the run,
    // when the cloned folder already stands at this path.
    const QString f = canonical(folder);
    const QStringList pubGet{QStringLiteral("flutter"), QStringLiteral("pub"), QStringLiteral("get")};
    // Here the arguments are compared one by one instead of as a joined line, so an argument split
    // or merged on the way would show. The asterisk of the icon pattern must also arrive as typed,
    // not expanded to file names.
    EXPECT_EQ(
        toolCalls(),
        (QList<ToolCall>{
            {QStringLiteral("ruby"), f, {QStringLiteral("--version")}},
            {QStringLiteral("ruby"), canonical(QDir::currentPath()), {QStringLiteral("-v")}}, // the runner's Ruby check
            {QStringLiteral("pod"), f, {QStringLiteral("--version")}},
            {QStringLiteral("fvm"), f, pubGet},
            {QStringLiteral("fvm"), f, pubGet},
            {QStringLiteral("fvm"),
             f,
             {"flutter", "pub", "run", "flutter_launcher_icons", "-f", "flutter_launcher_icons*"}},
            {QStringLiteral("fvm"),
             f,
             {"flutter", "pub", "run", "build_runner", "build", "--delete-conflicting-outputs"}},
        }));

    // Step markers, in order, with the skipped ads step named.
    QStringList markers;
    // Marker lines start with a line break for spacing in the log; mid(1) drops it, so "\nStep 3
    // of 16: ..." is kept as "Step 3 of 16: ...".
    for (const QString &line : log)
        if (line.startsWith(QStringLiteral("\nStep "))) markers << line.mid(1);
    // Skipped steps print a marker too, so the count stays 16 whatever is switched off. The
    // assertion also makes the index lookups below valid: at(2) is step 3.
    ASSERT_EQ(markers.size(), 16);
    EXPECT_EQ(markers.at(2), QStringLiteral("Step 3 of 16: Cloning the template into a new folder"));
    EXPECT_EQ(markers.at(3), QStringLiteral("Step 4 of 16: Putting the new folder in place"));
    EXPECT_TRUE(logHas(QStringLiteral("Skipped: ads are switched off in both environments")));
    // The empty folder had nothing to keep; off macOS the closing line names
    // what was not made.
    EXPECT_TRUE(logHas(QStringLiteral("The project folder held nothing to keep")));
#ifdef Q_OS_MACOS
    EXPECT_EQ(log.last(), QStringLiteral("\nCode generation completed successfully! 🎉"));
#else
    EXPECT_TRUE(logHas(QStringLiteral("Skipped: XcodeGen, which makes the iOS schemes, runs on macOS only")));
    // The success line and the note on what was not generated form one log entry, so last()
    // compares both.
    EXPECT_EQ(log.last(), QStringLiteral("\nCode generation completed successfully! 🎉\nNot generated: the iOS Xcode "
                                         "project with the dev and prod schemes (XcodeGen runs on macOS only; "
                                         "ios/project.yml is ready for it)."));
#endif

    // The environment and search path are logged once for the whole run, and
    // no line carries its own line break (which showed as an empty line).
    EXPECT_EQ(log.count(QStringLiteral("\nEnvironment Paths:")), 1);
    // The anchor and the brace pick out the line that prints the environment itself and leave out
    // the "Environment Paths:" heading, which starts with a line break.
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^Environment: \\{"))).size(), 1);
    for (const QString &line : log) EXPECT_FALSE(line.endsWith(u'\n')) << line.toStdString();

    // Nothing was interpreted by a shell.
    for (const QString &dir : {work.path(), folder, QDir::currentPath()})
        for (const char *file : {"pwned", "pwned2", "pwned3"})
            EXPECT_FALSE(QFileInfo::exists(dir + u'/' + QString::fromLatin1(file))) << file;

    // What the steps leave behind.
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral(".git"))));
    for (const QString &secret : {s + QStringLiteral(".jks"), QStringLiteral("android/key.properties")}) {
        ASSERT_TRUE(QFileInfo::exists(file(secret))) << secret.toStdString();
        // In Qt's permission flags the last two hex digits belong to group and others. Mode 0600
        // gives 0x6600, which the mask turns into 0; mode 0644 would give 0x6644 and leave 0x44,
        // failing the check.
        EXPECT_EQ(QFileInfo(file(secret)).permissions().toInt() & 0x0077, 0) << secret.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("ios/project.yml"))));
    // The two icons differ in size, so swapping prod and dev would fail here. A missing file
    // reports size 0 and fails as well.
    EXPECT_EQ(QFile(file(QStringLiteral("assets/launcher_icons/launcher-icon-prod.png"))).size(), 15);
    EXPECT_EQ(QFile(file(QStringLiteral("assets/launcher_icons/launcher-icon-dev.png"))).size(), 14);
    // The helper scripts must be gone from the finished project, including clean.sh on systems
    // where the run never calls it.
    for (const char *script :
         {"remove_ads.sh", "clean.sh", "rename.sh", "generate_keystore.sh", "setup_google_login.sh"})
        EXPECT_FALSE(QFileInfo::exists(file(QString::fromLatin1(script)))) << script;
    for (const char *written :
         {"lib/firebase_options_dev.dart", "lib/firebase_options_prod.dart", "android/app/src/dev/google-services.json",
          "ios/config/prod/firebase_app_id_file.json"})
        EXPECT_TRUE(QFileInfo::exists(file(QString::fromLatin1(written)))) << written;
    // An exact count, so a repeated or needless download would show.
    EXPECT_EQ(server.requests().size(), 4);
    EXPECT_EQ(server.requests().first().header("Authorization"), QByteArray("Bearer token-for-tests"));

    const auto check = PipelineData::checkDart(dartFilesBelow(folder));
    // This must stay the last part of the test: GTEST_SKIP returns at once, and anything after it
    // would not run where the grammar check is missing. Failures recorded earlier still make the
    // test fail.
    if (check.exitCode == 77) GTEST_SKIP() << check.output.toStdString();
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

// Ads on in dev only, without a prod ads config; Google client ids stored.
TEST_F(Pipeline, AdsOnInDevOnlyPassProdPlaceholders) {
    const ProjectPtr project = makeProject();
    project->isAdMobEnabledDev = true;
    // The first id is the Android one and the second the iOS one, as the --dev-android and
    // --dev-ios values below show.
    project->adMobConfigDev = AdMobConfig(QStringLiteral("ca-app-pub-1~11"), QStringLiteral("ca-app-pub-1~22"));
    project->googleClientIdDev = QStringLiteral("dev-client.apps.googleusercontent.com");
    project->googleClientIdProd = QStringLiteral("prod-client.apps.googleusercontent.com");

    ASSERT_TRUE(generate(project)) << log.join(u'\n').toStdString();

    const QStringList run = commands();
    EXPECT_FALSE(run.contains(QStringLiteral("./remove_ads.sh ")));
    EXPECT_TRUE(logHas(QStringLiteral("Skipped: ads are switched on in an environment")));
    // Ads in one environment are enough to run the AdMob script, and it takes values for both. As
    // prod has no ads config, the fixed texts admob-android-id-prod and admob-ios-id-prod are
    // passed in its place.
    EXPECT_EQ(run.mid(run.size() - 4),
              (QStringList{QStringLiteral("chmod +x setup_google_login.sh"),
                           QStringLiteral("./setup_google_login.sh --dev dev-client.apps.googleusercontent.com "
                                          "--prod prod-client.apps.googleusercontent.com"),
                           QStringLiteral("chmod +x setup_admob_credentials.sh"),
                           QStringLiteral("./setup_admob_credentials.sh --dev-android ca-app-pub-1~11 --dev-ios "
                                          "ca-app-pub-1~22 --prod-android admob-android-id-prod --prod-ios "
                                          "admob-ios-id-prod")}));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("setup_admob_credentials.sh"))));
}

TEST_F(Pipeline, StopEndsTheRunningCommandAndItsChildren) {
    tools.setEnv("STUB_FVM_SLEEP", QStringLiteral("1"));
    ProcessStopper stopper;
    const ProjectPtr project = makeProject();
    bool done = false;
    // Starts as true, so that the later check for false proves the coroutine really stored its
    // result.
    bool succeeded = true;
    // The lambda captures nothing on purpose. It is a temporary that dies at the end of this
    // statement while the coroutine lives on, so captures would dangle; parameters are copied into
    // the coroutine's own frame. The pointers refer to objects that outlive the wait for done. The
    // stopper is passed by value too, so its copies must share one state for stop() below to reach
    // the run.
    auto running = [](CodeGeneratorService service, ProjectPtr p, QStringList *log, ProcessStopper s, bool *ok,
                      bool *finished) -> QCoro::Task<void> {
        *ok = co_await service.generateCode(
            p, [log](const QString &line) { *log << line; }, s);
        *finished = true;
    }(service(), project, &log, stopper, &succeeded, &done);
    // Stopping before the child exists would only test a run that has not reached the command yet.
    ASSERT_TRUE(waitUntil([&] { return sleeperPid() > 0; }));
    const qint64 sleepPid = sleeperPid();

    // Started right before stop(), so the limit covers the reaction to the stop and not the steps
    // that ran before it.
    QElapsedTimer timer;
    timer.start();
    stopper.stop();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(log.last(), QStringLiteral("\n❌ Error during code generation: Stopped by the user"));
    EXPECT_FALSE(logHas(QStringLiteral("Step 9 of 16")));
    // The signal reaches the whole process group at once; the child may take
    // a moment longer than the shell to be gone.
    EXPECT_TRUE(waitUntil([&] { return processEnded(sleepPid); })) << "the command's child outlived the stop";
}

TEST_F(Pipeline, StopAbandonsARegenerationRequestInFlight) {
    // The dev Android config is the first thing regeneration asks for; the next test shows this,
    // since without that app id no request is sent at all.
    server.script("GET", QStringLiteral("/fb/v1beta1/projects/shop-dev/androidApps/android-dev/config"),
                  FakeGoogleServer::Answer{200, "{}", true});
    ProcessStopper stopper;
    bool done = false;
    bool succeeded = true;
    auto running = [](CodeGeneratorService service, ProjectPtr p, QStringList *log, ProcessStopper s, bool *ok,
                      bool *finished) -> QCoro::Task<void> {
        *ok = co_await service.regenerateFirebaseAction(
            p, [log](const QString &line) { *log << line; }, s);
        *finished = true;
    }(service(), makeProject(), &log, stopper, &succeeded, &done);
    // Once the server has seen the request, the coroutine is waiting for its answer, which is the
    // moment the stop has to interrupt.
    ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty(); }));
    stopper.stop();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(succeeded);
    // Comparing the whole log also proves that the PROD part was never begun.
    EXPECT_EQ(log, (QStringList{QStringLiteral("\nRegenerating Firebase configuration files..."),
                                QStringLiteral("\nRegenerating DEV environment files..."),
                                QStringLiteral("\n❌ Error regenerating Firebase files: Stopped by the user")}));
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(Pipeline, RegenerationFailsAtTheFirstRequestWithoutAnAndroidApp) {
    const ProjectPtr project = makeProject();
    project->devAndroidAppId.reset();
    // Clears what the log may already hold, so that the indexes below count from this run's first
    // line.
    log.clear();
    // Here a temporary service and a capturing lambda are fine, because await() finishes the
    // coroutine before this full expression ends.
    EXPECT_FALSE(await(service().regenerateFirebaseAction(project, [this](const QString &line) { log << line; })));
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log.at(1), QStringLiteral("\nRegenerating DEV environment files..."));
    EXPECT_TRUE(log.at(2).startsWith(QStringLiteral("\n❌ Error regenerating Firebase files: ")));
    // The missing id is noticed before anything is sent.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(Pipeline, RegenerationWritesBothEnvironments) {
    log.clear();
    EXPECT_TRUE(await(service().regenerateFirebaseAction(makeProject(), [this](const QString &line) { log << line; })));
    EXPECT_EQ(log.last(), QStringLiteral("\nFirebase configuration files regenerated successfully! 🎉"));
    // Both files are opened without text mode and compared byte for byte with the reviewed
    // goldens, so line endings and the final newline count too.
    QFile dev(file(QStringLiteral("lib/firebase_options_dev.dart")));
    ASSERT_TRUE(dev.open(QIODevice::ReadOnly));
    EXPECT_EQ(dev.readAll(), PipelineData::read(QStringLiteral("expected/firebase_options_dev.dart")));
    QFile prod(file(QStringLiteral("lib/firebase_options_prod.dart")));
    ASSERT_TRUE(prod.open(QIODevice::ReadOnly));
    EXPECT_EQ(prod.readAll(), PipelineData::read(QStringLiteral("expected/firebase_options_prod.dart")));
}

} // namespace
