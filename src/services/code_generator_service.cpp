/*
 * Turns a project's settings into an app folder by working through a fixed list of coroutine steps
 * that run commands, write packaged scripts and query Firebase. makeRun packs the inputs into one
 * shared Run, which every step receives. Order counts: the template is cloned into a staging
 * folder, the next step swaps it in, and the later steps work on the result. A stop request is
 * looked for between steps and during waits and surfaces as Stopped. generateCode and
 * regenerateFirebaseAction turn errors into a closing line and false; the other two entry points
 * let them through.
 */
#include "services/code_generator_service.h"

#include "base/base64.h"
#include "base/next_signal.h"
#include "base/saved_file.h"
#include "models/environment_fields.h"
#include "models/project_folder.h"
#include "packaged_scripts.h"
#include "services/file_service.h"
#include "services/firebase_config_service.h"
#include "services/project_folder_replacement.h"
#include "services/upload_keystore.h"

#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <iterator>

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// How often a wait for a Google answer looks whether the user stopped the run.
constexpr auto kStopPoll = 25ms;

// One run's inputs, shared by its steps, and what the closing line reports.
struct Run {
    ProjectPtr project;
    OnOutput onOutput;
    ProcessStopper stopper;
    FirebaseManagementApi firebase;
    Settings settings;
    bool logsEnvironment;
    // The project folder, resolved once, and the new folder that replaces it.
    std::shared_ptr<ProjectFolderReplacement> replacement;
    // Sentences for the closing line: where the old contents went, what was
    // not generated here.
    std::shared_ptr<QStringList> notes;

    const QString &folder() const { return replacement->folder(); }
    // Logs the sentence now and keeps it for the closing line. This works on a const Run because
    // only the pointer to the list is const, not the list.
    void note(const QString &sentence) const {
        onOutput(sentence);
        notes->append(sentence);
    }
};
using RunPtr = std::shared_ptr<const Run>;

// Argument lists for the coroutines below, which must not build braced lists
// of texts themselves (GCC mishandles an initializer_list in a coroutine frame).
QString word(const char *w) { return QString::fromLatin1(w); }
const QString &word(const QString &w) { return w; }
// Appends its arguments from left to right, with word turning each into a QString, so literals and
// QStrings can be mixed in one call.
template <typename... Words>
QStringList words(const Words &...w) {
    QStringList list;
    (list.append(word(w)), ...);
    return list;
}

// Shared by relay and the loop in untilStopped. Both hold it by shared pointer, because the loop
// may give up and leave while the task is still running. Once done is true, either value or error
// is set.
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    // Fires at once when the task ends, else after kStopPoll to look at the stopper.
    QTimer wake;
};

// Nobody awaits this coroutine, so every exception is caught and stored for the waiting side. Task
// and outcome are taken by value, which keeps them alive in the coroutine's own frame.
template <typename T>
QCoro::Task<void> relay(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome) {
    try {
        outcome->value.emplace(co_await std::move(task));
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    // Restarting the timer replaces a poll interval that may still be running. done is already
    // true by now, so the loop ends when it wakes.
    outcome->wake.start(0);
}

// The task's result, or Stopped as soon as the stopper is stopped. A request
// in flight then runs to its end (or its time limit) unobserved.
template <typename T>
QCoro::Task<T> untilStopped(QCoro::Task<T> task, ProcessStopper stopper) {
    auto outcome = std::make_shared<Outcome<T>>();
    outcome->wake.setSingleShot(true);
    relay(std::move(task), outcome); // not awaited: it finishes on its own
    // A task that has already finished skips the loop. Otherwise each turn checks the stopper and
    // then sleeps until the timer fires, so a stop is noticed after about 25 ms even if no answer
    // ever comes.
    while (!outcome->done) {
        if (stopper.isStopped()) throw Stopped();
        outcome->wake.start(kStopPoll);
        co_await nextSignal(&outcome->wake, &QTimer::timeout);
    }
    if (outcome->error) std::rethrow_exception(outcome->error);
    // Without an error relay has filled value, so it can be dereferenced here.
    co_return std::move(*outcome->value);
}

// Gives every command the run's own output callback and stopper, so all of them log to one place
// and react to the same stop.
QCoro::Task<void> run(RunPtr run, QString executable, QStringList arguments, QString workingDirectory) {
    co_await CommandExecutorService::executeCommand(std::move(executable), std::move(arguments), run->onOutput,
                                                    std::move(workingDirectory), run->stopper);
}

void writeAsset(const QString &name, const QString &target) {
    const QString text = packagedScript(name);
    // Empty text counts as a missing script; this way no empty file is written and then run.
    if (text.isEmpty()) throw Exception(QStringLiteral("Pendrel has no packaged script %1").arg(name));
    SavedFile::write(target, text.toUtf8());
}

// Writes the script into F, makes it executable, runs it there and deletes
// it; a script whose chmod or run failed stays in F.
QCoro::Task<void> runScript(RunPtr r, QString name, QStringList arguments) {
    writeAsset(name, r->folder() + u'/' + name);
    // The file was written as plain bytes, so it needs its execute permission before it can be
    // started as ./name.
    co_await run(r, QStringLiteral("chmod"), words("+x", name), r->folder());
    co_await run(r, QStringLiteral("./") + name, arguments, r->folder());
    if (!QFile::remove(r->folder() + u'/' + name))
        throw Exception(QStringLiteral("Cannot delete %1 from %2").arg(name, r->folder()));
}

QCoro::Task<void> fvm(RunPtr r, QStringList arguments) {
    // For example, the words pub and get become the command "fvm flutter pub get" in the project
    // folder.
    co_await run(r, QStringLiteral("fvm"), words("flutter") + arguments, r->folder());
}

// Steps 1 and 2 run in the project folder, so it must be there already.
void requireProjectFolder(const Run &r) {
    const QString &path = r.project->path;
    // isDir is false for a file as well as for a missing path; the next test tells the two apart
    // for the message.
    if (QFileInfo(r.folder()).isDir()) return;
    if (QFileInfo::exists(r.folder()))
        throw Exception(QStringLiteral("The project folder %1 is a file, not a folder. Choose another folder for "
                                       "this project.")
                            .arg(path));
    throw Exception(QStringLiteral("The project folder %1 does not exist. Create it or choose another folder for "
                                   "this project.")
                        .arg(path));
}

// The template goes into a new folder beside the project folder, which stays
// as it is until the clone has worked.
QCoro::Task<void> cloneTemplate(RunPtr r) {
    // Asked before the staging folder is created, so a refusal leaves nothing behind on the disk.
    const QString refusal = CodeGeneratorService::refusalToReplace(r->folder(), r->settings.documentsDir);
    if (!refusal.isEmpty())
        throw Exception(QStringLiteral("Refusing to replace the project folder \"%1\": %2").arg(r->folder(), refusal));
    const QString staging = r->replacement->createStaging();
    co_await run(r, word("git"), words("clone", "-b", "widgets", r->settings.templateRepo, staging), QString());
}

// The upload key comes along into the new folder; then the old folder goes
// to the trash and the new one takes its place.
void putNewFolderInPlace(const Run &r, const QString &s) {
    // The key has to be carried over before replace moves the old folder away; after that it would
    // no longer be found under this path.
    const UploadKeystore keystore(r.folder(), s);
    for (const QString &kept : keystore.carryOver(r.replacement->staging()))
        r.onOutput(QStringLiteral("Kept %1 from the previous folder").arg(kept));
    // Empty text means there were no old contents to report. Otherwise the sentence is logged and
    // repeated in the closing line.
    const QString where = r.replacement->replace();
    if (where.isEmpty())
        r.onOutput(QStringLiteral("The project folder held nothing to keep"));
    else
        r.note(where);
}

// XcodeGen makes the Xcode project on macOS only; elsewhere project.yml is
// left for a later run on a Mac.
QCoro::Task<void> generateSchemesIos(RunPtr r) {
    writeAsset(QStringLiteral("project.yml"), r->folder() + QStringLiteral("/ios/project.yml"));
#ifdef Q_OS_MACOS
    co_await runScript(r, word("clean.sh"), QStringList());
#else
    r->onOutput(QStringLiteral("Skipped: XcodeGen, which makes the iOS schemes, runs on macOS only; "
                               "run \"xcodegen generate\" in ios/ on a Mac"));
    // Added to the list directly, not through note, because the log has just had its own wording
    // of this.
    r->notes->append(QStringLiteral("Not generated: the iOS Xcode project with the dev and prod schemes (XcodeGen "
                                    "runs on macOS only; ios/project.yml is ready for it)."));
    // Without a co_await in this branch, the co_return is what makes the function a coroutine that
    // yields a task.
    co_return;
#endif
}

// Google Play knows the app by its upload key: a key carried over from the
// previous folder is kept, a new one made only where there is none.
QCoro::Task<void> setupUploadKeystore(RunPtr r, QString s) {
    // There are three cases: no keystore has one made, a keystore with its properties is kept, and
    // a keystore without them ends the step. Making a new key in the last case would give the app
    // a different key from the one it is known by.
    const UploadKeystore keystore(r->folder(), s);
    if (!keystore.hasKeystore()) {
        co_await runScript(r, word("generate_keystore.sh"), words(s, s, r->folder()));
    } else if (keystore.hasProperties()) {
        r->onOutput(QStringLiteral("Kept the upload keystore %1.jks and android/key.properties: Google Play knows "
                                   "the app by this key")
                        .arg(s));
    } else {
        throw Exception(QStringLiteral("The upload keystore %1 is there but android/key.properties, which holds its "
                                       "password, is not. Put key.properties back from the previous folder, or move "
                                       "the keystore away to have a new one made.")
                            .arg(keystore.keystorePath()));
    }
    // Reached for a new and for a kept keystore alike; the third case has left by exception.
    keystore.protect();
}

// The arguments are taken by value because the coroutine can be suspended after the caller's
// temporaries are gone.
QCoro::Task<void> copyIcon(RunPtr r, FileService files, Utf8Text icon, QString name, QString target, QString done) {
    const QString file = co_await files.retrieveFileFromBase64(icon.toString(), name);
    // If no file came out of the icon text, the icon already in the folder stays and nothing is
    // logged.
    if (!QFileInfo::exists(file)) co_return;
    const QString destination = r->folder() + QStringLiteral("/assets/launcher_icons/") + target;
    // QFile::copy does not overwrite, so an icon already there has to go first. The result is
    // ignored: a missing file is fine, and one that could not be removed makes the copy fail.
    QFile::remove(destination);
    if (!QFile::copy(file, destination)) throw Exception(QStringLiteral("Cannot copy %1 to %2").arg(file, destination));
    r->onOutput(done);
}

QCoro::Task<void> setupIcons(RunPtr r) {
    const QString assets = r->folder() + QStringLiteral("/assets");
    if (!QDir().mkpath(assets)) throw Exception(QStringLiteral("Cannot create folder %1").arg(assets));
    const FileService files(r->settings.documentsDir);
    co_await copyIcon(r, files, r->project->prodIcon, QStringLiteral("prod_icon.png"),
                      QStringLiteral("launcher-icon-prod.png"),
                      QStringLiteral("Copied production icon to assets folder"));
    co_await copyIcon(r, files, r->project->devIcon, QStringLiteral("dev_icon.png"),
                      QStringLiteral("launcher-icon-dev.png"),
                      QStringLiteral("Copied development icon to assets folder"));
}

// An absent id and an empty one both count as not chosen. The reference returned points into the
// project, so it is valid only as long as the project is.
const QString &required(const std::optional<QString> &id, const char *what, Environment environment) {
    if (!id || id->isEmpty())
        throw Exception(QStringLiteral("The %1 environment has no %2: choose it in Firebase Config")
                            .arg(environmentName(environment), QString::fromLatin1(what)));
    return *id;
}

Json androidConfig(const Json &answer) {
    const auto contents = answer.find("configFileContents");
    // A missing field, or one that is not text, goes on to the decoding and parsing below as empty
    // text, whereas iosPlist refuses it by name.
    const QString base64 = contents != answer.end() && contents->is_string()
                               ? QString::fromStdString(contents->get<std::string>())
                               : QString();
    const std::string text = Base64::decodeText(base64).toStdString();
    Json config;
    try {
        config = Json::parse(text);
    } catch (const Json::exception &error) {
        throw FormatException(
            QStringLiteral("The Android configuration is not JSON: %1").arg(QString::fromUtf8(error.what())));
    }
    // A bare number or a list is valid JSON too and parses without an error, so the shape needs a
    // check of its own.
    if (!config.is_object()) throw TypeError(QStringLiteral("The Android configuration is not a JSON object"));
    return config;
}

QString iosPlist(const Json &answer) {
    const auto contents = answer.find("configFileContents");
    if (contents == answer.end() || !contents->is_string())
        throw TypeError(QStringLiteral("The iOS configuration answer has no configFileContents text"));
    return Base64::decodeText(QString::fromStdString(contents->get<std::string>()));
}

QCoro::Task<void> setupFirebaseConfigs(RunPtr r, Environment environment) {
    const Project &p = *r->project;
    // The fields are pointers to members of Project, so the same code reads the dev or the prod
    // values, depending on the environment.
    const EnvironmentFields &fields = EnvironmentFields::of(environment);
    const QString projectId = required(p.*fields.firebaseProjectId, "Firebase project", environment);
    const QString androidId = required(p.*fields.androidAppId, "Android app", environment);
    const Json android = co_await untilStopped(r->firebase.getAndroidApp(projectId, androidId), r->stopper);
    // Checked only now, so a project without an iOS app still makes the Android request before it
    // fails.
    const QString iosId = required(p.*fields.iosAppId, "iOS app", environment);
    const Json ios = co_await untilStopped(r->firebase.getIosApp(projectId, iosId), r->stopper);
    // Both answers are decoded as arguments, before the call begins, so a malformed one stops the
    // step before the generator has run for this environment.
    co_await FirebaseConfigService::generateFirebaseConfigs(androidConfig(android), environment, iosPlist(ios),
                                                            r->onOutput, r->folder());
}

// The member pointer selects the Android or the iOS id. The placeholder stands in only for a
// missing config; an empty id inside an existing one is passed on as it is.
QString adsArgument(const std::optional<AdMobConfig> &config, QString AdMobConfig::*field, const QString &placeholder) {
    return config ? (*config).*field : placeholder;
}

// Gives four pairs of flag and value in every case: without a dev config, --dev-android is
// followed by admob-android-id-dev. The braced list is allowed here because this is an ordinary
// function, not a coroutine.
QStringList adMobArguments(const Project &p) {
    return {QStringLiteral("--dev-android"),
            adsArgument(p.adMobConfigDev, &AdMobConfig::androidAppId, QStringLiteral("admob-android-id-dev")),
            QStringLiteral("--dev-ios"),
            adsArgument(p.adMobConfigDev, &AdMobConfig::iosAppId, QStringLiteral("admob-ios-id-dev")),
            QStringLiteral("--prod-android"),
            adsArgument(p.adMobConfigProd, &AdMobConfig::androidAppId, QStringLiteral("admob-android-id-prod")),
            QStringLiteral("--prod-ios"),
            adsArgument(p.adMobConfigProd, &AdMobConfig::iosAppId, QStringLiteral("admob-ios-id-prod"))};
}

QString slugOf(const Run &r) { return CodeGeneratorService::slug(r.project->name); }
// One environment with ads is enough. removeAds and adMob both ask this, so a complete run
// executes just one of their scripts: with ads on in dev alone, the removal is skipped and the
// AdMob setup runs.
bool adsOn(const Project &p) { return p.isAdMobEnabledDev || p.isAdMobEnabledProd; }

QCoro::Task<void> checkRuby(RunPtr r) {
    requireProjectFolder(*r);
    co_await run(r, word("ruby"), words("--version"), r->folder());
}

QCoro::Task<void> checkCocoaPods(RunPtr r) { co_await run(r, word("pod"), words("--version"), r->folder()); }

// The work is done without waiting; co_return is there to give the function the task type that
// kSteps needs.
QCoro::Task<void> putInPlace(RunPtr r) {
    putNewFolderInPlace(*r, slugOf(*r));
    co_return;
}

QCoro::Task<void> removeAds(RunPtr r) {
    if (adsOn(*r->project))
        r->onOutput(QStringLiteral("Skipped: ads are switched on in an environment"));
    else
        co_await runScript(r, word("remove_ads.sh"), QStringList());
}

QCoro::Task<void> fetchPackages(RunPtr r) { co_await fvm(r, words("pub", "get")); }

QCoro::Task<void> renameApp(RunPtr r) {
    // The reference stays valid across the wait below because r shares ownership of the run, which
    // holds the project.
    const Project &p = *r->project;
    co_await runScript(r, word("rename.sh"), words(slugOf(*r), p.bundleId, p.name));
}

QCoro::Task<void> uploadKeystore(RunPtr r) { co_await setupUploadKeystore(r, slugOf(*r)); }

QCoro::Task<void> launcherIcons(RunPtr r) {
    co_await fvm(r, words("pub", "run", "flutter_launcher_icons", "-f", "flutter_launcher_icons*"));
}

QCoro::Task<void> codeGenerators(RunPtr r) {
    co_await fvm(r, words("pub", "run", "build_runner", "build", "--delete-conflicting-outputs"));
}

QCoro::Task<void> firebaseConfigs(RunPtr r) {
    // One environment after the other: a failure in the first ends the step before the second is
    // begun.
    for (const Environment environment : kEnvironments) co_await setupFirebaseConfigs(r, environment);
}

QCoro::Task<void> googleSignIn(RunPtr r) {
    const Project &p = *r->project;
    // A missing client id is passed as empty text, so each flag is still followed by a value.
    co_await runScript(
        r, word("setup_google_login.sh"),
        words("--dev", p.googleClientIdDev.value_or(QString()), "--prod", p.googleClientIdProd.value_or(QString())));
}

QCoro::Task<void> adMob(RunPtr r) {
    if (!adsOn(*r->project))
        r->onOutput(QStringLiteral("Skipped: ads are switched off in both environments"));
    else
        co_await runScript(r, word("setup_admob_credentials.sh"), adMobArguments(*r->project));
}

// The pipeline, in order: each step's title as the log and the header show
// it, and what it does.
struct Step {
    const char *title;
    // A plain function pointer, so an action can take nothing but the run. Steps that need more
    // have a thin wrapper, as uploadKeystore is for setupUploadKeystore.
    QCoro::Task<void> (*action)(RunPtr);
};
// The order is binding. putInPlace needs the staging folder made by cloneTemplate, and the steps
// after it work on the cloned files. A step added or removed here also needs a new stepCount.
const Step kSteps[] = {
    {"Checking Ruby", checkRuby},
    {"Checking CocoaPods", checkCocoaPods},
    {"Cloning the template into a new folder", cloneTemplate},
    {"Putting the new folder in place", putInPlace},
    {"Removing the ads integration", removeAds},
    {"Generating the iOS schemes", generateSchemesIos},
    {"Copying the launcher icons", setupIcons},
    {"Fetching packages", fetchPackages},
    {"Renaming the app", renameApp},
    {"Setting up the upload keystore", uploadKeystore},
    {"Fetching packages again", fetchPackages},
    {"Generating the launcher icons", launcherIcons},
    {"Running the code generators", codeGenerators},
    {"Writing the Firebase configuration", firebaseConfigs},
    {"Setting up Google sign-in", googleSignIn},
    {"Setting up AdMob", adMob},
};
// runPipeline and stepTitle index the table by stepCount, so a mismatch would read past its end or
// leave steps out.
static_assert(std::size(kSteps) == CodeGeneratorService::stepCount);

// Any failure of a stopped run is the stop itself.
void rethrowAsStopped(const ProcessStopper &stopper) {
    // To be called only from a catch block, since the bare throw passes on the exception being
    // handled. An error from a command that was cut short by the stop is thus reported as Stopped.
    if (stopper.isStopped()) throw Stopped();
    throw;
}

QCoro::Task<void> runPipeline(RunPtr r, CodeGeneratorService::OnStep onStep) {
    co_await CommandExecutorService::verifyEnvironment(r->onOutput);
    // Every command of the run gets the same environment: it is shown once.
    if (r->logsEnvironment) co_await CommandExecutorService::describeEnvironment(r->onOutput);
    for (int step = 1; step <= CodeGeneratorService::stepCount; ++step) {
        // Catches a stop that was requested while the previous step still ended normally.
        if (r->stopper.isStopped()) throw Stopped();
        const QString title = CodeGeneratorService::stepTitle(step);
        // The callback may be empty. It is told of the step before the log line and before the
        // work starts.
        if (onStep) onStep(step, title);
        r->onOutput(QStringLiteral("\nStep %1 of %2: %3").arg(step).arg(CodeGeneratorService::stepCount).arg(title));
        try {
            // Steps count from 1 and the table from 0: step 4 runs kSteps[3], which puts the new
            // folder in place.
            co_await kSteps[step - 1].action(r);
        } catch (...) {
            rethrowAsStopped(r->stopper);
        }
    }
    // The check in the loop does not run again after the last step, so a stop requested during
    // that step is caught here.
    if (r->stopper.isStopped()) throw Stopped();
}

QCoro::Task<void> regenerate(RunPtr r) {
    r->onOutput(QStringLiteral("\nRegenerating Firebase configuration files..."));
    try {
        for (const Environment environment : kEnvironments) {
            r->onOutput(
                QStringLiteral("\nRegenerating %1 environment files...").arg(environmentName(environment).toUpper()));
            // Works in the project folder as it is, with no clone or replacement, and waits for
            // one environment before starting the next.
            co_await setupFirebaseConfigs(r, environment);
        }
    } catch (...) {
        rethrowAsStopped(r->stopper);
    }
}

RunPtr makeRun(ProjectPtr project, OnOutput onOutput, ProcessStopper stopper, FirebaseManagementApi firebase,
               Settings settings, bool logsEnvironment) {
    // Has to read the path before project is moved into the Run below, which leaves the pointer
    // empty.
    auto replacement = std::make_shared<ProjectFolderReplacement>(project->path);
    return std::make_shared<const Run>(Run{std::move(project), std::move(onOutput), std::move(stopper),
                                           std::move(firebase), std::move(settings), logsEnvironment,
                                           std::move(replacement), std::make_shared<QStringList>()});
}

// The closing line; a successful one carries the run's notes.
QCoro::Task<bool> closeAction(QCoro::Task<void> action, RunPtr r, QString success, QString failure) {
    try {
        // The task was created by the caller; only its end is awaited here. A standard exception
        // becomes the failure line and false, and the notes collected so far are then left out.
        co_await std::move(action);
    } catch (const std::exception &error) {
        r->onOutput(failure + errorText(error));
        co_return false;
    }
    // Puts each note on a line of its own below the success text; without notes the text stands
    // alone.
    r->onOutput((QStringList(success) + *r->notes).join(u'\n'));
    co_return true;
}

bool isSameOrInside(const QString &path, const QString &folder) {
    // The slash keeps /work/app from counting as the parent of /work/app2. The root already ends
    // in one, and a second would make it match nothing.
    return path == folder || path.startsWith(folder == u"/" ? folder : folder + u'/');
}

// The folder as written (cleaned) and with links resolved, where it exists.
QStringList forms(const QString &path) {
    QStringList result{QDir::cleanPath(path)};
    // Empty for a path that does not exist, which then has only its cleaned form. A link
    // /work/link to /data gives both /work/link and /data.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != result.first()) result.append(canonical);
    return result;
}

bool holds(const QString &folder, const QString &protectedPath) {
    if (protectedPath.isEmpty()) return false;
    // Compares every form of one path with every form of the other, so a folder reached through a
    // link is recognised as well.
    for (const QString &f : forms(folder))
        for (const QString &p : forms(protectedPath))
            if (isSameOrInside(p, f)) return true;
    return false;
}

} // namespace

CodeGeneratorService::CodeGeneratorService(FirebaseManagementApi firebase, Settings settings)
    : m_firebase(std::move(firebase)), m_settings(std::move(settings)) {}

QCoro::Task<void> CodeGeneratorService::generateProject(ProjectPtr project, OnOutput onOutput, ProcessStopper stopper,
                                                        OnStep onStep) const {
    // The Firebase client and the settings are copied into the run, so the task does not read them
    // from this service later.
    return runPipeline(
        makeRun(std::move(project), std::move(onOutput), std::move(stopper), m_firebase, m_settings, m_logsEnvironment),
        std::move(onStep));
}

QCoro::Task<void> CodeGeneratorService::regenerateFirebaseFiles(ProjectPtr project, OnOutput onOutput,
                                                                ProcessStopper stopper) const {
    return regenerate(makeRun(std::move(project), std::move(onOutput), std::move(stopper), m_firebase, m_settings,
                              m_logsEnvironment));
}

QCoro::Task<bool> CodeGeneratorService::generateCode(ProjectPtr project, OnOutput onOutput, ProcessStopper stopper,
                                                     OnStep onStep) const {
    // The pipeline and closeAction get the same run, which is how notes made by the steps reach
    // the closing line.
    const RunPtr r =
        makeRun(std::move(project), std::move(onOutput), std::move(stopper), m_firebase, m_settings, m_logsEnvironment);
    return closeAction(runPipeline(r, std::move(onStep)), r,
                       QStringLiteral("\nCode generation completed successfully! 🎉"),
                       QStringLiteral("\n❌ Error during code generation: "));
}

QCoro::Task<bool> CodeGeneratorService::regenerateFirebaseAction(ProjectPtr project, OnOutput onOutput,
                                                                 ProcessStopper stopper) const {
    const RunPtr r =
        makeRun(std::move(project), std::move(onOutput), std::move(stopper), m_firebase, m_settings, m_logsEnvironment);
    // Shares closeAction with generateCode, so success and failure are reported and returned in
    // the same way.
    return closeAction(regenerate(r), r, QStringLiteral("\nFirebase configuration files regenerated successfully! 🎉"),
                       QStringLiteral("\n❌ Error regenerating Firebase files: "));
}

QString CodeGeneratorService::slug(const QString &name) {
    // A whole run of other characters becomes one underscore, so a single cut at each end is
    // enough: " My App! " turns into "_my_app_" and then "my_app". Letters outside a to z count as
    // separators too, so a name with no such letters or digits gives empty text.
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    QString s = name.toLower().replace(separators, QStringLiteral("_"));
    if (s.startsWith(u'_')) s.remove(0, 1);
    if (s.endsWith(u'_')) s.chop(1);
    return s;
}

QString CodeGeneratorService::refusalToReplace(const QString &folder, const QString &documentsDir) {
    // The first reason found is the answer, and empty text means the folder may be replaced. The
    // checks below also cover folders further up: a parent of the home folder is refused because
    // replacing it would take the home folder along.
    if (const QString problem = ProjectFolder::problem(folder); !problem.isEmpty()) return problem;
    if (forms(folder).contains(QStringLiteral("/"))) return QStringLiteral("it is the filesystem root");
    if (holds(folder, QDir::homePath())) return QStringLiteral("it is your home folder or holds it");
    if (holds(folder, documentsDir)) return QStringLiteral("it is Pendrel's documents folder or holds it");
    return {};
}

QString CodeGeneratorService::stepTitle(int step) {
    // A number outside the table gives empty text instead of reading past it: 1 gives "Checking
    // Ruby", 0 gives nothing.
    return step >= 1 && step <= stepCount ? QString::fromLatin1(kSteps[step - 1].title) : QString();
}
