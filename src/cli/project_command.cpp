/*
 * Runs one catalogue action per call. projectCommand settles all argument errors first; then list
 * reads through UnlockedStore, while add and remove run as steps of LockedStore::run and change
 * the catalogue through Projects. add and list share printProject, so a new project is printed in
 * the same shape as a listed one.
 */
#include "cli/project_command.h"

#include "base/block_on.h"
#include "base/errors.h"
#include "cli/command_line.h"
#include "cli/locked_store.h"
#include "cli/project_target.h"
#include "cli/unlocked_store.h"
#include "models/project_rules.h"
#include "providers/projects_provider.h"
#include "services/file_service.h"
#include "store/record_store.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

namespace {

const QString kUsage =
    QStringLiteral("usage: pendrel project add --name N --bundle-id B [--path P] --prod-icon FILE --dev-icon FILE\n"
                   "       pendrel project list\n"
                   "       pendrel project remove KEY\n"
                   "The catalogue in PENDREL_DOCUMENTS_DIR (default: the Documents folder).\n"
                   "  add      stores a new project and prints it as one JSON object\n"
                   "  list     prints one JSON object per project, in key order; reads without\n"
                   "           taking the store's lock, so it works beside a running window\n"
                   "  remove   deletes the project with that store key\n");

// The same names serve the parser and the check that refuses them for other actions, so an option
// added here belongs to add alone.
const QStringList kAddOptions = {"--name", "--bundle-id", "--path", "--prod-icon", "--dev-icon"};

nlohmann::ordered_json optionalJson(const std::optional<QString> &value) {
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json(nullptr);
}

// The key is null when list meets a box key that isn't an integer. The icons are left out of the
// object, which keeps their Base64 text off the output line.
void printProject(std::optional<std::int64_t> key, const Project &p) {
    const nlohmann::ordered_json line{
        {"key", key ? nlohmann::ordered_json(*key) : nlohmann::ordered_json(nullptr)},
        {"id", p.id.toStdString()},
        {"name", p.name.toStdString()},
        {"bundleId", p.bundleId.toStdString()},
        {"path", p.path.toStdString()},
        {"devFirebaseProjectId", optionalJson(p.devFirebaseProjectId)},
        {"prodFirebaseProjectId", optionalJson(p.prodFirebaseProjectId)},
    };
    CommandLine::printData(QString::fromStdString(line.dump()));
}

QCoro::Task<int> add(const CommandLine &line, RecordStore &store) {
    // Everything is read before the store is changed, so bad input stores nothing.
    const FileService files(store.root());
    const QString prodIcon = co_await files.saveFileAsBase64(line.value("--prod-icon"));
    const QString devIcon = co_await files.saveFileAsBase64(line.value("--dev-icon"));
    // The project's id is the current time in milliseconds as decimal text, for example
    // "1700000000000". It is separate from the store key, which is what remove expects.
    const auto project =
        std::make_shared<Project>(QString::number(QDateTime::currentMSecsSinceEpoch()), line.value("--name"),
                                  line.value("--bundle-id"), line.value("--path"), prodIcon, devIcon);
    Projects projects(store);
    co_await projects.addProject(project);
    // Printing waits for addProject, so an exception while saving leaves no project on standard
    // output.
    printProject(project->storeKey(), *project);
    co_return ExitCode::ok;
}

QCoro::Task<int> remove(const CommandLine &line, RecordStore &store, qlonglong key) {
    // deleteProject works on the project object, so the key has to be looked up first. An unknown
    // key changes nothing and exits as a failure.
    const ProjectPtr project = co_await projectProvider(store, key);
    if (!project) co_return line.failure(QStringLiteral("no project with key %1").arg(key));
    Projects projects(store);
    co_await projects.deleteProject(project);
    co_return ExitCode::ok;
}

// Reads without the lock, so it works beside a running window; damaged
// records are left for the next opening to repair, and standard error says so.
int list(const CommandLine &line) {
    // This path doesn't go through LockedStore::run, so it needs its own catch. Objects printed
    // before an exception stay on standard output, although the exit code then tells of a failure.
    try {
        for (const auto &[key, value] : UnlockedStore(line).records(QStringLiteral("projects")))
            if (const auto project = value.record<Project>())
                printProject(key.isInt() ? std::optional<std::int64_t>(key.toInt()) : std::nullopt, *project);
    } catch (const std::exception &error) {
        return line.failure(errorText(error));
    }
    return ExitCode::ok;
}

// The usage errors are all returned before LockedStore::run is called, so wrong arguments don't
// open or lock the store.
QCoro::Task<int> projectCommand(QStringList args) {
    CommandLine line(QStringLiteral("project"), kUsage, kAddOptions);
    if (const auto code = line.parse(args)) co_return *code;
    const QStringList positional = line.positional();
    const QString action = positional.value(0);
    if (action.isEmpty()) co_return line.usageError(QStringLiteral("missing action: add, list or remove"));
    // An option of add is refused here instead of being ignored: "list --name X" fails. The check
    // runs before the action itself is known to be valid, so "foo --name X" is told that foo takes
    // no option --name.
    if (action != u"add") {
        for (const QString &option : kAddOptions)
            if (line.has(option))
                co_return line.usageError(QStringLiteral("%1 takes no option %2").arg(action, option));
    }
    if (action == u"list") {
        if (positional.size() > 1)
            co_return line.usageError(QStringLiteral("unexpected argument %1").arg(positional[1]));
        co_return list(line);
    }
    if (action == u"remove") {
        if (positional.size() != 2) co_return line.usageError(QStringLiteral("remove takes one store key"));
        ProjectTarget target;
        // Index 0 holds the action, so the key stands at 1. "remove 7" gives key 7, while "remove
        // abc" and "remove -1" end here as usage errors.
        if (const auto code = target.readKeyAt(line, 1)) co_return *code;
        const qlonglong key = target.key;
        // line and key are locals of this coroutine, so the references in the callable hold for as
        // long as the run is awaited.
        co_return co_await LockedStore::run(line,
                                            [&line, &key](RecordStore &store) { return remove(line, store, key); });
    }
    if (action == u"add") {
        if (positional.size() > 1)
            co_return line.usageError(QStringLiteral("unexpected argument %1").arg(positional[1]));
        // An option given with an empty value counts as missing. --path isn't in the list and may
        // be left out. Whether the icon files can be read shows later, in add, once the store is
        // set up.
        for (const char *required : {"--name", "--bundle-id", "--prod-icon", "--dev-icon"})
            if (line.value(required).isEmpty()) co_return line.usageError(QStringLiteral("missing %1").arg(required));
        // The create-project screen's own rules: what one refuses, so does the other.
        if (const QString error = ProjectRules::nameError(line.value("--name")); !error.isEmpty())
            co_return line.usageError(QStringLiteral("--name: ") + error);
        if (const QString error = ProjectRules::bundleIdError(line.value("--bundle-id")); !error.isEmpty())
            co_return line.usageError(QStringLiteral("--bundle-id: ") + error);
        co_return co_await LockedStore::run(line, [&line](RecordStore &store) { return add(line, store); });
    }
    co_return line.usageError(QStringLiteral("unknown action %1").arg(action));
}

} // namespace

int runProjectCommand(const QStringList &args) { return blockOn(projectCommand(args)); }
