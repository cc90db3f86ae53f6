// The set-up pipeline's own cost and the section's responsiveness, each
// beside a baseline measured in the same run.
//
// Orchestration: the whole pipeline (real git, scripts and keytool; stub
// ruby, pod and fvm that exit at once; step 14 against a local fake server)
// against a plain shell script that runs the same commands in the same folder
// and copies the same script files in and out. Goal: <= 1.2x.
//
// Responsiveness: the generate-code section while its first command streams
// 1,000,000 lines (about 50 MB) into the log: the worst gap of a 5 ms timer
// probe (goal <= 50 ms, beside the same probe on an idle loop) and the log's
// memory per line beside the text's own UTF-8 size (goal <= 2x, as the
// terminal log's own benchmark).
#include "goal_line.h"
#include "environment_managers/child_process.h"
#include "packaged_scripts.h"
#include "providers/user_provider.h"
#include "screens/generate_code_section/generate_code_section.h"
#include "screens/project_details/section_context.h"
#include "services/app_context.h"
#include "services/code_generator_service.h"
#include "services/command_executor_service.h"
#include "services/pending_sign_in.h"
#include "support/fake_google_server.h"
#include "support/recording_platform.h"
#include "support/stub_tools.h"
#include "widgets/terminal_log.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kRuns = 3;
// Also the loop count of the awk stub in responsiveness(). The counting there relies on
// seven-digit numbers that start with 0, which holds up to 0999999, so a larger value would leave
// the extra lines uncounted.
constexpr qsizetype kLines = 1'000'000;

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so each
// one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
QString quoted(const QString &word) { return u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\''; }

// The configuration file travels as base64 text inside a JSON object, so its own quotes and line
// breaks need no escaping.
QByteArray configAnswer(const QByteArray &contents) {
    return QByteArray::fromStdString(
        nlohmann::ordered_json{{"configFileContents", contents.toBase64().toStdString()}}.dump());
}

// The fake Google side, signed in, answering both environments' configurations.
struct Google {
    FakeGoogleServer server;
    // Must stay declared before `user`, whose initialiser takes the credentials and preferences of
    // this member; members are built in declaration order.
    RecordingPlatform platform;
    PendingSignIn pending;
    UserNotifier user{platform.credentials, platform.preferences};
    Settings settings;

    explicit Google(const QString &root) {
        // The stored token is what makes the fake user count as signed in, so it is set here,
        // before clients() can be called.
        platform.credentials.entries.insert(QStringLiteral("google_access_token"), QStringLiteral("bench-token"));
        settings = Settings::fromEnvironment();
        // Both service addresses lead to the one local server, so the network adds no latency of
        // its own to the pipeline's time.
        settings.firebaseManagementUrl = server.url();
        settings.cloudResourceManagerUrl = server.url();
        settings.templateRepo = QStringLiteral(PENDREL_TEMPLATE_REPO_DIR);
        settings.documentsDir = root + QStringLiteral("/documents");
        const QByteArray android =
            R"({"project_info":{"project_number":"1","project_id":"p"},"client":[{"client_info":{"mobilesdk_app_id":"a"},"api_key":[{"current_key":"k"}]}]})";
        const QByteArray plist = "<plist><dict><key>API_KEY</key><string>k</string></dict></plist>";
        // arg() fills both %1 places with the same word, giving for example
        // /v1beta1/projects/p-dev/androidApps/a-dev/config. These paths have to agree with the ids
        // set in benchProject(), or the requests would find no scripted answer.
        for (const char *env : {"dev", "prod"}) {
            server.script("GET", QStringLiteral("/v1beta1/projects/p-%1/androidApps/a-%1/config").arg(env),
                          FakeGoogleServer::Answer{200, configAnswer(android)});
            server.script("GET", QStringLiteral("/v1beta1/projects/p-%1/iosApps/i-%1/config").arg(env),
                          FakeGoogleServer::Answer{200, configAnswer(plist)});
        }
    }
    GoogleClients clients() { return GoogleClients(settings, platform.services(), pending, user); }
};

ProjectPtr benchProject(const QString &folder) {
    auto project = std::make_shared<Project>(QStringLiteral("1"), QStringLiteral("Bench Shop"),
                                             QStringLiteral("com.example.bench"), folder, QStringLiteral("cHJvZA=="),
                                             QStringLiteral("ZGV2"));
    // The six ids follow the p-, a- and i- pattern of the paths scripted in Google, one set for
    // each environment.
    project->devFirebaseProjectId = QStringLiteral("p-dev");
    project->devAndroidAppId = QStringLiteral("a-dev");
    project->devIosAppId = QStringLiteral("i-dev");
    project->prodFirebaseProjectId = QStringLiteral("p-prod");
    project->prodAndroidAppId = QStringLiteral("a-prod");
    project->prodIosAppId = QStringLiteral("i-prod");
    return project;
}

// The pipeline's commands as one plain script: same tools, arguments,
// folders and script files, with the icons and Firebase files copied in.
QString baselineScript(const QString &stage, const QString &folder, const QString &repo) {
    const QString f = quoted(folder);
    // The clone goes into a sibling folder first and is then moved into place. The rmdir between
    // the two works only on an empty folder, which is why orchestration() empties the project
    // folder before each baseline run.
    const QString staging = quoted(folder + QStringLiteral(".new"));
    QStringList lines{QStringLiteral("set -e"),
                      QStringLiteral("cd ") + f,
                      QStringLiteral("ruby --version"),
                      QStringLiteral("pod --version"),
                      QStringLiteral("cd /"),
                      QStringLiteral("git clone -b widgets %1 %2").arg(quoted(repo), staging),
                      QStringLiteral("rmdir %1 && mv %2 %1").arg(f, staging),
                      QStringLiteral("cd ") + f};
    // Appends one line that copies a script from the stage, makes it executable, runs it and
    // deletes it. For clean.sh that is: cp '<stage>'/clean.sh clean.sh && chmod +x clean.sh &&
    // ./clean.sh && rm clean.sh. The arguments go in unquoted, so a caller quotes whatever
    // contains spaces, as with 'Bench Shop' below.
    const auto script = [&](const QString &name, const QString &args) {
        lines << QStringLiteral("cp %1/%2 %2 && chmod +x %2 && ./%2 %3 && rm %2").arg(quoted(stage), name, args);
    };
    const QString s = QStringLiteral("bench_shop");
    script(QStringLiteral("remove_ads.sh"), QString());
    lines << QStringLiteral("cp %1/project.yml ios/project.yml").arg(quoted(stage));
#ifdef Q_OS_MACOS
    script(QStringLiteral("clean.sh"), QString());
#endif
    lines << QStringLiteral(
                 "mkdir -p assets && printf prod > assets/launcher_icons/launcher-icon-prod.png && printf dev > "
                 "assets/launcher_icons/launcher-icon-dev.png")
          << QStringLiteral("fvm flutter pub get");
    script(QStringLiteral("rename.sh"), QStringLiteral("%1 com.example.bench 'Bench Shop'").arg(s));
    script(QStringLiteral("generate_keystore.sh"), QStringLiteral("%1 %1 %2").arg(s, f));
    // The trailing /. copies what is inside the stage's firebase folder rather than the folder
    // itself, so its lib, android and ios trees merge into those of the clone. orchestration()
    // fills that folder just before this script runs.
    lines << QStringLiteral("fvm flutter pub get")
          << QStringLiteral("fvm flutter pub run flutter_launcher_icons -f 'flutter_launcher_icons*'")
          << QStringLiteral("fvm flutter pub run build_runner build --delete-conflicting-outputs")
          << QStringLiteral("mkdir -p android/app/src/dev ios/config/dev && cp -r %1/firebase/. .").arg(quoted(stage));
    script(QStringLiteral("setup_google_login.sh"), QStringLiteral("--dev '' --prod ''"));
    return lines.join(u'\n') + u'\n';
}

// In the environment the pipeline's commands get.
double runBaseline(const QString &script) {
    // Fetched before the timer starts, so looking up the environment is not charged to the
    // baseline.
    const TextMap environment = QCoro::waitFor(CommandExecutorService::getFullEnvironment());
    QElapsedTimer timer;
    timer.start();
    const ProcessResult result = QCoro::waitFor(ChildProcess::collect(
        ChildCommand::direct(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, environment)));
    // A failure is only reported. The time is still returned and added to the total, so a message
    // here means the printed ratio is not to be relied on.
    if (result.exitCode != 0) std::fprintf(stderr, "baseline failed: %s\n", qPrintable(result.standardError));
    return timer.nsecsElapsed() / 1e6;
}

// Times the pipeline and the plain script in turn within each pass, so that a change in the
// machine's load falls on both. The order inside a pass is fixed, because the script copies
// Firebase files that the pipeline has to write first.
void orchestration(const QString &root) {
    Google google(root);
    const QString folder = root + QStringLiteral("/app");
    const CodeGeneratorService service(google.clients().firebaseManagementApi(), google.settings);
    const QString stage = root + QStringLiteral("/stage");
    QDir().mkpath(stage + QStringLiteral("/firebase"));
    // The stage is filled once, outside the timed parts. The baseline then pays for copying the
    // scripts into the project but not for reading them from the resources.
    for (const char *name :
         {"remove_ads.sh", "clean.sh", "project.yml", "rename.sh", "generate_keystore.sh", "setup_google_login.sh"}) {
        QFile file(stage + u'/' + QString::fromLatin1(name));
        file.open(QIODevice::WriteOnly);
        file.write(packagedScript(QString::fromLatin1(name)).toUtf8());
    }

    double pipelineMs = 0;
    double baselineMs = 0;
    for (int i = 0; i < kRuns; ++i) {
        // Each run starts from an empty folder, which is replaced without
        // anything to keep (a later run would keep the upload key).
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QElapsedTimer timer;
        timer.start();
        // waitFor() blocks until the whole pipeline has finished, while the event loop goes on
        // serving the local server. The log callback does nothing, so no display cost enters the
        // figure.
        const bool ok = QCoro::waitFor(service.generateCode(benchProject(folder), [](const QString &) {}));
        pipelineMs += timer.nsecsElapsed() / 1e6;
        if (!ok) std::fprintf(stderr, "the pipeline failed\n");
        // The baseline copies in the Firebase files the pipeline just wrote.
        QDir(stage + QStringLiteral("/firebase")).removeRecursively();
        // Emptied and made anew on each pass, so nothing from an earlier run gets into the
        // baseline. None of this copying is timed.
        QDir().mkpath(stage + QStringLiteral("/firebase"));
        for (const char *written : {"lib", "android", "ios"})
            QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), folder + u'/' + QString::fromLatin1(written),
                                                     stage + QStringLiteral("/firebase/")});
        // The pipeline has just filled this folder, and the script's rmdir needs it empty again.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        baselineMs += runBaseline(baselineScript(stage, folder, google.settings.templateRepo));
    }
    std::printf("set-up pipeline, %d runs each (real git, scripts and keytool; stub ruby, pod, fvm)\n", kRuns);
    std::printf("  plain shell script, same commands (baseline): %8.1f ms/run\n", baselineMs / kRuns);
    std::printf("  CodeGeneratorService::generateProject      : %8.1f ms/run  %5.2fx baseline\n", pipelineMs / kRuns,
                pipelineMs / baselineMs);
    // Dividing the totals gives the same ratio as dividing the averages, since both cover kRuns
    // runs. Totals of 3300 ms and 3000 ms give 1.10x, which is within the goal.
    GoalLine::atMost("set-up pipeline / plain shell script", pipelineMs / baselineMs, 1.2, "x");
}

// The worst gap between two ticks of a 5 ms timer while `busy` holds.
template <typename Busy>
double worstGap(Busy busy) {
    // The result includes the timer's own 5 ms, so a loop that is never held up still reports
    // about that much. With ticks at 5, 10 and 48 ms the worst gap is 38. The first gap counts
    // from the start of the clock, so a delay before the first tick is seen too.
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.elapsed();
    qint64 worst = 0;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    probe.start();
    while (busy()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return double(worst);
}

// Runs the real section against a ruby stub that floods its log, then measures two things: how
// long the event loop was held up, and how much memory the filled log takes per entry.
void responsiveness(StubTools &tools, const QString &root) {
    // The first command streams the lines; the second fails, ending the run.
    tools.addTool(QStringLiteral("ruby"),
                  QStringLiteral("[ \"$1\" = --version ] && exec awk 'BEGIN { for (i = 0; i < ") +
                      QString::number(kLines) +
                      QStringLiteral("; i++) printf \"%07d the quick brown fox jumps over the lazy dog\\n\", i }'\n"
                                     "echo 'ruby 3.2.2'"),
                  QStringLiteral(".rbenv/shims"));
    // Without this failure the run would go on to the later steps, and the streaming figures would
    // include their time and log entries.
    tools.addTool(QStringLiteral("pod"), QStringLiteral("exit 1"), QStringLiteral(".rbenv/shims"));
    // Declared before `app` and `section` because the context keeps pointers to its user and
    // pending sign-in. Locals are destroyed in reverse order, so these outlive the section that
    // uses them.
    Google google(root);
    AppContext app;
    app.settings = google.settings;
    app.platform = google.platform.services();
    app.user = &google.user;
    app.pendingSignIn = &google.pending;
    const QString folder = root + QStringLiteral("/streamed");
    QDir().mkpath(folder);
    GenerateCodeSection section(SectionContext{app, benchProject(folder), Environment::Dev});
    section.resize(1000, 700);
    // The window is shown so that laying out and painting the log take part in the measured gaps.
    section.show();

    // One second with the section already on screen but nothing running. This gives the gap that
    // the timer and the machine cause by themselves, to set beside the streaming figure.
    QDeadlineTimer idle(1000);
    const double idleGap = worstGap([&] { return !idle.hasExpired(); });
    // Has to return while the run is still going: the probe below watches isGenerating() and would
    // stop at once if it were already false.
    section.generateCode();
    QElapsedTimer timer;
    timer.start();
    const double gap = worstGap([&] { return section.isGenerating(); });
    const double seconds = timer.nsecsElapsed() / 1e9;

    qsizetype lines = 0;
    qsizetype textBytes = 0;
    // Every entry counts towards the text size, including what the section logs itself. Only
    // entries starting with 0 count as streamed, since the stub pads its numbers to seven digits,
    // from 0000000 to 0999999. Comparing that count with kLines in the printout shows whether the
    // log holds every line.
    for (qsizetype i = 0; i < section.log()->size(); ++i) {
        const QString entry = section.log()->entry(i);
        textBytes += entry.toUtf8().size();
        lines += entry.startsWith(u'0') ? 1 : 0;
    }
    std::printf("generate-code section, a command streaming %lld lines (%lld streamed into the log in %.1f s)\n",
                (long long)kLines, (long long)lines, seconds);
    std::printf("  worst event-loop gap, idle loop (baseline): %6.1f ms\n", idleGap);
    std::printf("  worst event-loop gap while streaming      : %6.1f ms\n", gap);
    GoalLine::atMost("generate-code section streaming, worst event-loop gap", gap, 50, " ms");
    // Both averages divide by the same number of entries, so their ratio is simply the log's
    // memory over the UTF-8 size of its text. At 52 bytes of text per entry, the goal of 2x allows
    // 104 bytes.
    const double perEntry = double(section.log()->memoryBytes()) / section.log()->size();
    const double textPerEntry = double(textBytes) / section.log()->size();
    std::printf("  memory per line: %.1f bytes; the text's own UTF-8: %.1f bytes; ratio %.2fx\n", perEntry,
                textPerEntry, perEntry / textPerEntry);
    GoalLine::atMost("section log memory per line / its UTF-8", perEntry / textPerEntry, 2, "x");
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    StubTools tools;
    QTemporaryDir root;
    // The usual desk: fvm's default SDK, found without starting a process.
    QDir().mkpath(tools.home() + QStringLiteral("/fvm/default"));
    // All three stubs give the same answer whatever their arguments, so the pipeline's time is not
    // hidden behind real tool work.
    for (const char *name : {"ruby", "pod", "fvm"})
        tools.addTool(QString::fromLatin1(name), QStringLiteral("echo 'ruby 3.2.2'"), QStringLiteral(".rbenv/shims"));
    // With --streaming as the first argument the slower comparison is skipped. When both parts
    // run, orchestration() must come first, because responsiveness() gives ruby and pod new
    // bodies, one that streams and one that fails.
    const bool onlyStreaming = argc > 1 && QString::fromUtf8(argv[1]) == u"--streaming";
    if (!onlyStreaming) orchestration(root.path());
    responsiveness(tools, root.path());
    // The verdicts are only printed. A missed goal does not change the exit code, so a caller has
    // to read the goal lines.
    return 0;
}
