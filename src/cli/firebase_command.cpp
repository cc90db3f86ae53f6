/*
 * Parses `pendrel firebase` and runs one of its five actions. firebaseCommand() parses the
 * options, then dispatch() picks the action and checks its arguments before any token or store is
 * opened. apps and add-app read the project through UnlockedStore, while use and select do their
 * work inside LockedStore::run() because they save a choice. The actions reach Google through
 * HeadlessGoogle and hand their results to plain print functions. Exceptions travel up to
 * firebaseCommand(), which turns them into a failure line and an exit code.
 */
#include "cli/firebase_command.h"

#include "base/block_on.h"
#include "base/errors.h"
#include "cli/command_line.h"
#include "cli/console_loading_overlay.h"
#include "cli/headless_google.h"
#include "cli/locked_store.h"
#include "cli/project_target.h"
#include "cli/unlocked_store.h"
#include "providers/projects_provider.h"
#include "services/firebase_service.h"
#include "services/global_error_handler.h"
#include "store/record_store.h"

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

const QString kUsage = QStringLiteral(
    "usage: pendrel firebase projects [--json]\n"
    "       pendrel firebase apps KEY --env dev|prod --platform ios|android|web [--json]\n"
    "       pendrel firebase use KEY --env dev|prod --project FIREBASE_PROJECT_ID [--json]\n"
    "       pendrel firebase select KEY --env dev|prod --platform ios|android|web --app APP_ID [--json]\n"
    "       pendrel firebase add-app KEY --env dev|prod --platform ios|android|web [--json]\n"
    "The Firebase binding of one environment of the project with store key KEY.\n"
    "  projects  the signed-in user's Firebase projects: id and display name\n"
    "  apps      the apps of the platform in the environment's Firebase project;\n"
    "            the one the environment uses is marked\n"
    "  use       makes the environment use that Firebase project (it must be one\n"
    "            of yours); in dev the stored project number is cleared\n"
    "  select    makes the environment use that app (one of 'apps') for the platform\n"
    "  add-app   registers a new app for the project's bundle id (with .dev in dev)\n"
    "            named NAME-ENV and waits until Google has created it\n"
    "  --json    one JSON object per line instead of plain text\n"
    "The access token comes from PENDREL_ACCESS_TOKEN when set, else from the\n"
    "sign-in of the Pendrel window. 'use' and 'select' change the catalogue in\n"
    "PENDREL_DOCUMENTS_DIR and cannot run while a Pendrel window has it open;\n"
    "the others only read it.\n");

// Also the list that readTarget() and the projects action walk to refuse options that do not
// belong. An option added here is therefore refused by an action until that action names it as
// needed.
const QStringList kValueOptions = {"--env", "--platform", "--project", "--app"};

// A missing key and a value that is not a string both give an empty string, so a caller cannot
// tell them apart. Where that matters the types are checked beforehand, as listedProjects() does.
QString fromJson(const Json &object, const char *key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Whether one object of the list has `id` under `key`. Kept out of the
// coroutines: GCC 12 destroys a short-circuited temporary there even when it
// was never made.
bool listsId(const Json &list, const char *key, const QString &id) {
    // `id` must not be empty: fromJson() gives an empty string for an object without the key,
    // which would then count as a match. The callers pass option values that readTarget() has
    // already found to be non-empty.
    return std::any_of(list.begin(), list.end(), [&](const Json &object) { return fromJson(object, key) == id; });
}

// The arguments of the commands that work on one project's environment.
struct Target : ProjectTarget {
    // Filled in by readTarget(), and checked against the known platforms only for actions that
    // need --platform.
    QString platform;
};

// Checks the positional KEY and the options `action` takes; the exit code on a
// usage error.
std::optional<int> readTarget(const CommandLine &line, const QString &action, const QStringList &needed,
                              Target &target) {
    // The action itself is the first word and KEY the second, so "apps 7" has the expected size of
    // 2 and "apps 7 8" is refused because of the 8.
    const QStringList &words = line.positional();
    if (words.size() < 2) return line.usageError(QStringLiteral("%1 needs the project's store key").arg(action));
    if (words.size() > 2) return line.usageError(QStringLiteral("unexpected argument %1").arg(words[2]));
    if (const auto code = target.readKeyAt(line, 1)) return code;
    // Checks both directions in one pass. For `use`, a missing or empty --project is an error, and
    // so is a given --platform, which would otherwise be ignored without a word.
    for (const QString &option : kValueOptions) {
        if (needed.contains(option) && line.value(option).isEmpty())
            return line.usageError(QStringLiteral("%1 needs %2").arg(action, option));
        if (!needed.contains(option) && line.has(option))
            return line.usageError(QStringLiteral("%1 takes no option %2").arg(action, option));
    }
    // Comes after the loop, so a missing --env has already been reported by name and only its
    // value is left to judge.
    if (const auto code = target.readEnvironment(line)) return code;
    target.platform = line.value("--platform");
    if (needed.contains("--platform") && !FirebaseService::platforms().contains(target.platform))
        return line.usageError(QStringLiteral("--platform must be ios, android or web, not %1").arg(target.platform));
    return std::nullopt;
}

QString noProject(qlonglong key) { return QStringLiteral("no project with key %1").arg(key); }

QString noFirebaseProject(const Target &target) {
    // arg() replaces every occurrence of the lowest-numbered placeholder, so two calls fill all
    // four places: dev and 7 give "dev of project 7 ..." and "... use 7 --env dev ...".
    return QStringLiteral("%1 of project %2 has no Firebase project yet; choose one with 'pendrel firebase use %2 "
                          "--env %1 --project ID'")
        .arg(environmentName(target.environment))
        .arg(target.key);
}

// The Firebase section's service over the headless clients; `overlay` reports
// a registration's progress.
FirebaseService serviceFor(HeadlessGoogle &google, ConsoleLoadingOverlay &overlay, ProjectPtr project,
                           Environment environment) {
    // The API client comes from `google`, which therefore has to outlive the returned service. The
    // callers keep google, overlay and service in one coroutine frame, declared in that order, so
    // the service is destroyed first.
    return FirebaseService(std::move(project), environment, google.firebaseManagementApi(), overlay);
}

// The projects of Google's answer (an object: the HTTP client refuses any
// other). A field of the wrong type fails, named as a path into the answer
// (results[2].projectId): printed, it would make an empty row that looks like
// a project.
Json listedProjects(const Json &answer) {
    // Only builds the exception; the throw stays at each check, where a reader can see that
    // control leaves.
    const auto wrongType = [](const QString &field, const char *expected) {
        return Exception(QStringLiteral("Google's list of Firebase projects has %1 of the wrong type (expected %2)")
                             .arg(field, QString::fromLatin1(expected)));
    };
    const auto results = answer.find("results");
    if (results == answer.end()) return Json::array(); // Google leaves it out when there are none
    if (!results->is_array()) throw wrongType(QStringLiteral("results"), "an array");
    // Every entry is checked before the list is returned, so a bad third entry fails the command
    // before the first row is printed.
    for (std::size_t i = 0; i < results->size(); ++i) {
        const Json &project = (*results)[i];
        const QString at = QStringLiteral("results[%1]").arg(i);
        if (!project.is_object()) throw wrongType(at, "an object");
        const auto id = project.find("projectId");
        if (id == project.end() || !id->is_string()) throw wrongType(at + QStringLiteral(".projectId"), "text");
        // Unlike the id, the display name may be absent; it is then printed as an empty string.
        // Only a name of another type is an error.
        const auto name = project.find("displayName");
        if (name != project.end() && !name->is_string()) throw wrongType(at + QStringLiteral(".displayName"), "text");
    }
    return *results;
}

// Shared by `projects` and `use`, so that for the same account `use` accepts just the ids that
// `projects` lists.
QCoro::Task<Json> firebaseProjects(HeadlessGoogle &google) {
    const Json answer = co_await google.firebaseManagementApi().listProjects();
    co_return listedProjects(answer);
}

// The printing lives in plain functions: GCC 12 mishandles temporaries made
// in only one branch of a conditional inside a coroutine.
void printProjects(const CommandLine &line, const Json &projects, bool json) {
    for (const Json &project : projects) {
        const QString id = fromJson(project, "projectId"), name = fromJson(project, "displayName");
        if (json)
            line.printData(QString::fromStdString(
                Json{{"projectId", id.toStdString()}, {"displayName", name.toStdString()}}.dump()));
        else
            line.printData(id + u'\t' + name);
    }
}

QCoro::Task<int> listProjects(const CommandLine &line, bool json) {
    // The pointer is held in this frame until the request below has been awaited, as the client
    // works on objects that HeadlessGoogle owns.
    const auto google = co_await HeadlessGoogle::open();
    printProjects(line, co_await firebaseProjects(*google), json);
    co_return ExitCode::ok;
}

// The apps, the selected one marked.
void printApps(const CommandLine &line, const Json &apps, const QString &selected, bool json) {
    // Takes a copy of each app, because the JSON branch adds a field to it.
    for (Json app : apps) {
        const QString appId = fromJson(app, "appId");
        if (json) {
            // With no app selected, `selected` is empty and would equal the id of an app that has
            // none. The first test keeps such an app at false.
            app["selected"] = !appId.isEmpty() && appId == selected;
            line.printData(QString::fromStdString(app.dump()));
            continue;
        }
        // Android apps carry packageName and iOS apps bundleId. An app with neither gets an empty
        // last column, so a row still has its four tab-separated fields.
        QString identifier = fromJson(app, "packageName");
        if (identifier.isEmpty()) identifier = fromJson(app, "bundleId");
        QString name = fromJson(app, "displayName");
        if (name.isEmpty()) name = QStringLiteral("Unnamed App");
        const QString mark = appId == selected ? QStringLiteral("*") : QStringLiteral(" ");
        line.printData(QStringList{mark, appId, name, identifier}.join(u'\t'));
    }
}

QCoro::Task<int> listApps(const CommandLine &line, const FirebaseService &service, const QString &platform, bool json) {
    const QString selected = service.getSelectedAppId(platform).value_or(QString());
    printApps(line, co_await service.getFirebaseApps(platform), selected, json);
    co_return ExitCode::ok;
}

// `field` is the JSON key the value is printed under, which lets `use` report firebaseProjectId
// and `select` report appId through the same code. The plain sentence does not show it.
void printBinding(const CommandLine &line, const Target &target, const char *field, const QString &value, bool json) {
    if (json)
        line.printData(QString::fromStdString(Json{
            {"key", target.key},
            {"environment", environmentName(target.environment).toStdString()},
            {field, value.toStdString()}}.dump()));
    else
        line.printData(QStringLiteral("%1 of project %2 now uses %3")
                           .arg(environmentName(target.environment))
                           .arg(target.key)
                           .arg(value));
}

QCoro::Task<int> useProject(const CommandLine &line, RecordStore &store, const Target &target,
                            const QString &firebaseProjectId, bool json) {
    // The project is looked up before the token is read, so an unknown key is reported without any
    // request to Google.
    const ProjectPtr project = co_await projectProvider(store, target.key);
    if (!project) co_return line.failure(noProject(target.key));
    // Only a project of the user's, as the picker offers only those.
    const auto google = co_await HeadlessGoogle::open();
    const Json mine = co_await firebaseProjects(*google);
    if (!listsId(mine, "projectId", firebaseProjectId))
        co_return line.failure(
            QStringLiteral("%1 is not one of your Firebase projects (see 'pendrel firebase projects')")
                .arg(firebaseProjectId));
    Projects projects(store);
    // Reached only when the id was found in the user's list; a refused id leaves the project's
    // binding as it was.
    co_await FirebaseService::useFirebaseProject(projects, project, target.environment, firebaseProjectId);
    printBinding(line, target, "firebaseProjectId", firebaseProjectId, json);
    co_return ExitCode::ok;
}

QCoro::Task<int> selectApp(const CommandLine &line, RecordStore &store, const Target &target, const QString &appId,
                           bool json) {
    const ProjectPtr project = co_await projectProvider(store, target.key);
    if (!project) co_return line.failure(noProject(target.key));
    const auto google = co_await HeadlessGoogle::open();
    ConsoleLoadingOverlay overlay;
    FirebaseService service = serviceFor(*google, overlay, project, target.environment);
    // Without a Firebase project there is no list to check the app against. Returning here also
    // guarantees that the optional has a value when the error text below dereferences it.
    if (!service.getFirebaseProjectId()) co_return line.failure(noFirebaseProject(target));
    // Only an app of the list the section offers.
    const Json apps = co_await service.getFirebaseApps(target.platform);
    if (!listsId(apps, "appId", appId))
        co_return line.failure(QStringLiteral("%1 is not a %2 app of Firebase project %3 (see 'pendrel firebase apps')")
                                   .arg(appId, target.platform, *service.getFirebaseProjectId()));
    // The binding is reported only after this has been awaited, so an exception from the update
    // leaves no success line on standard output.
    co_await service.updateSelectedApp(target.platform, appId);
    printBinding(line, target, "appId", appId, json);
    co_return ExitCode::ok;
}

// What add-app registered.
void printRegistered(const CommandLine &line, const FirebaseService &service, const QString &platform, bool json) {
    const QString projectId = service.getFirebaseProjectId().value_or(QString());
    if (json)
        line.printData(QString::fromStdString(Json{{"firebaseProjectId", projectId.toStdString()},
                                                   {"platform", platform.toStdString()},
                                                   {"identifier", service.newAppIdentifier().toStdString()},
                                                   {"displayName", service.newAppDisplayName().toStdString()}}
                                                  .dump()));
    else
        line.printData(QStringLiteral("registered %1 (%2) in %3")
                           .arg(service.newAppDisplayName(), service.newAppIdentifier(), projectId));
}

QCoro::Task<int> addApp(const CommandLine &line, FirebaseService &service, ConsoleLoadingOverlay &overlay,
                        const QString &platform, bool json) {
    // The registration ends (and the overlay has printed its success or error
    // line) when createNewConfig returns.
    co_await service.createNewConfig(platform);
    // The outcome is read from the overlay, not from a return value, so `overlay` must be the very
    // object the service was built with. dispatch() passes the same one to serviceFor() and to
    // this function.
    if (overlay.failed()) co_return ExitCode::failure; // the overlay has said why
    printRegistered(line, service, platform, json);
    co_return ExitCode::ok;
}

QCoro::Task<int> dispatch(const CommandLine &line) {
    // value(0) gives an empty string when there are no words at all, which the check below reports
    // as a missing action.
    const QString action = line.positional().value(0);
    const bool json = line.has("--json");
    Target target;
    if (action.isEmpty())
        co_return line.usageError(QStringLiteral("missing action: projects, apps, use, select or add-app"));
    if (action == u"projects") {
        // This action takes no KEY, so it cannot use readTarget() and checks for stray words and
        // options itself.
        if (line.positional().size() > 1)
            co_return line.usageError(QStringLiteral("unexpected argument %1").arg(line.positional()[1]));
        for (const QString &option : kValueOptions)
            if (line.has(option)) co_return line.usageError(QStringLiteral("projects takes no option %1").arg(option));
        co_return co_await listProjects(line, json);
    }
    if (action == u"apps" || action == u"add-app") {
        if (const auto code = readTarget(line, action, {"--env", "--platform"}, target)) co_return *code;
        // Both only read the project, so they work beside a running window.
        const ProjectPtr project = UnlockedStore(line).project(target.key);
        const auto google = co_await HeadlessGoogle::open();
        ConsoleLoadingOverlay overlay;
        FirebaseService service = serviceFor(*google, overlay, project, target.environment);
        // Guards both actions: without a Firebase project there is nothing to list apps from or to
        // register one in.
        if (!service.getFirebaseProjectId()) co_return line.failure(noFirebaseProject(target));
        if (action == u"apps") co_return co_await listApps(line, service, target.platform, json);
        co_return co_await addApp(line, service, overlay, target.platform, json);
    }
    if (action == u"use") {
        if (const auto code = readTarget(line, action, {"--env", "--project"}, target)) co_return *code;
        const QString id = line.value("--project");
        // The lambda holds references into this coroutine's frame. They stay valid because run()
        // is awaited here, which keeps `target` and `id` alive until useProject() has finished.
        co_return co_await LockedStore::run(line, [&line, &target, &id, json](RecordStore &store) {
            return useProject(line, store, target, id, json);
        });
    }
    if (action == u"select") {
        if (const auto code = readTarget(line, action, {"--env", "--platform", "--app"}, target)) co_return *code;
        const QString appId = line.value("--app");
        co_return co_await LockedStore::run(line, [&line, &target, &appId, json](RecordStore &store) {
            return selectApp(line, store, target, appId, json);
        });
    }
    co_return line.usageError(QStringLiteral("unknown action %1").arg(action));
}

// Takes the arguments by value, so the coroutine's frame owns them across its suspensions.
QCoro::Task<int> firebaseCommand(QStringList args) {
    CommandLine line(QStringLiteral("firebase"), kUsage, kValueOptions, {"--json"});
    if (const auto code = line.parse(args)) co_return *code;
    try {
        // The co_await has to stay inside the try block: an exception from dispatch() is rethrown
        // at this point, and returning the task without awaiting it would bypass the handlers.
        co_return co_await dispatch(line);
    } catch (const HttpException &error) {
        // An HTTP error that leaves the session valid keeps its own text. One that ends it gets
        // advice on obtaining a new token instead.
        if (!GlobalErrorHandler::endsSession(error)) co_return line.failure(errorText(error));
        co_return line.failure(QStringLiteral("Google refused the access token (401): sign in again in the Pendrel "
                                              "window, or set a fresh PENDREL_ACCESS_TOKEN"));
    } catch (const std::exception &error) {
        co_return line.failure(errorText(error));
    }
}

} // namespace

int runFirebaseCommand(const QStringList &args) { return blockOn(firebaseCommand(args)); }
