/*
 * Shows or changes the stored deployment settings of one project environment. Every --set is
 * checked before a store is opened, and the number of changes then picks the path: none means a
 * plain read through the unlocked store, some means a read, merge and save inside the locked one.
 * Both paths refuse an unsuitable project folder and print the settings as one JSON line. The
 * merge works on a list of name and value pairs that is turned back into a config before it is
 * saved.
 */
#include "cli/deploy_config_command.h"

#include "base/block_on.h"
#include "base/errors.h"
#include "cli/command_line.h"
#include "cli/locked_store.h"
#include "cli/project_target.h"
#include "cli/unlocked_store.h"
#include "services/deployment_runner.h"
#include "services/deployment_service.h"
#include "store/record_store.h"

#include <algorithm>

namespace {

const QString kUsage =
    QStringLiteral("usage: pendrel deploy-config KEY --env dev|prod [--set NAME=VALUE]...\n"
                   "Prints the deployment settings of the project with store KEY for the\n"
                   "environment as one JSON object (fields absent when not set are null).\n"
                   "  --set NAME=VALUE   changes a field and saves the record; NAME is one of\n"
                   "                     SCHEME, BUNDLE_IDENTIFIER, FLUTTER_VERSION, IOS_TEAM_ID,\n"
                   "                     KEY_ID, KEY_ISSUER_ID, PATH_TO_THE_P8_KEY,\n"
                   "                     FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH,\n"
                   "                     ANDROID_FIREBASE_APP_DISTRIBUTION_APP, IOS_FIREBASE_APP_DISTRIBUTION_APP,\n"
                   "                     ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS,\n"
                   "                     IOS_FIREBASE_APP_DISTRIBUTION_TESTERS,\n"
                   "                     ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH\n"
                   "                     Without a stored record the Deployment section's defaults\n"
                   "                     (the project's bundle identifier) are changed.\n");

// What the Deployment section shows and saves for a project without stored
// settings: the defaults with the project's own bundle identifier.
std::shared_ptr<DeploymentConfig> sectionDefaults(const Project &project, Environment environment) {
    // Works on the list form of the defaults: the loop replaces one value in place through its
    // reference, the others stay as they are, and the list is then turned back into a config.
    DeploymentConfig::Entries entries = DeploymentService::defaultConfig(project.id, environment)->toMap();
    for (auto &[name, value] : entries)
        if (name == u"BUNDLE_IDENTIFIER") value = DeploymentService::projectBundleIdentifier(project, environment);
    return DeploymentConfig::fromMap(project.id, environment, entries);
}

// The settings are only read (without the store's lock, so beside a running window).
int show(const CommandLine &line, const ProjectTarget &target) {
    try {
        const UnlockedStore store(line);
        const ProjectPtr project = store.project(target.key);
        // The same folder check guards reading and saving, so settings are not shown for a project
        // that could not be deployed. The exception ends in the handler below with exit code 1.
        if (const QString refusal = DeploymentRunner::folderRefusal(*project); !refusal.isEmpty())
            throw Exception(refusal);
        const std::shared_ptr<DeploymentConfig> config = store.deploymentConfig(project->id, target.environment);
        // Reading does not fall back to the section's defaults: with no stored record the command
        // fails instead of printing values that nobody saved.
        if (!config)
            throw Exception(QStringLiteral("no deployment settings stored for %1; set them with --set")
                                .arg(environmentName(target.environment)));
        CommandLine::printData(QString::fromStdString(config->toJson().dump()));
        return ExitCode::ok;
    } catch (const std::exception &error) {
        return line.failure(errorText(error));
    }
}

// The parameters are references to locals of deployConfig, which blocks until this coroutine ends;
// a caller that returned earlier would leave them dangling.
QCoro::Task<int> saveChanges(const CommandLine &line, RecordStore &store, const ProjectTarget &target,
                             const DeploymentConfig::Entries &changes) {
    const ProjectPtr project = co_await target.findProject(store);
    if (const QString refusal = DeploymentRunner::folderRefusal(*project); !refusal.isEmpty())
        co_return line.failure(refusal);
    const DeploymentService service(store);
    const std::shared_ptr<DeploymentConfig> stored = co_await service.getConfig(project->id, target.environment);
    // The changes are laid over a complete set of values, so the fields that are not named keep
    // theirs. The defaults are used only when there is no stored record.
    DeploymentConfig::Entries entries = (stored ? stored : sectionDefaults(*project, target.environment))->toMap();
    for (const auto &change : changes) {
        // Changes are applied in the order given, so the last one wins: "--set KEY_ID=A --set
        // KEY_ID=B" writes A and then replaces it with B. A name that is not in the list yet is
        // appended.
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&change](const auto &entry) { return entry.first == change.first; });
        if (it != entries.end())
            it->second = change.second;
        else
            entries.append(change);
    }
    const std::shared_ptr<DeploymentConfig> config =
        DeploymentConfig::fromMap(project->id, target.environment, entries);
    co_await service.saveConfig(config);
    // Printed after the save has returned, so a save that throws leaves no settings on standard
    // output.
    CommandLine::printData(QString::fromStdString(config->toJson().dump()));
    co_return ExitCode::ok;
}

int deployConfig(const QStringList &args) {
    CommandLine line(QStringLiteral("deploy-config"), kUsage, {QStringLiteral("--env"), QStringLiteral("--set")});
    if (const auto code = line.parse(args)) return *code;
    ProjectTarget target;
    if (const auto code = target.read(line)) return *code;
    // The project and the environment are fixed by KEY and --env, so their names are taken out and
    // --set cannot move the record to another one.
    QStringList names = DeploymentConfig::mapKeys();
    names.removeAll(QStringLiteral("PROJECT_ID"));
    names.removeAll(QStringLiteral("ENVIRONMENT"));
    DeploymentConfig::Entries changes;
    for (const QString &setting : line.values(QStringLiteral("--set"))) {
        // The first "=" ends the name: "SCHEME=a=b" sets "a=b", and "SCHEME=" sets an empty value.
        // Without one the index is -1 and left() returns the whole text, which is not used because
        // the next line ends the command.
        const qsizetype equals = setting.indexOf(u'=');
        const QString name = setting.left(equals);
        if (equals < 0) return line.usageError(QStringLiteral("--set takes NAME=VALUE, not %1").arg(setting));
        if (!names.contains(name)) return line.usageError(QStringLiteral("unknown setting %1").arg(name));
        const QString value = setting.mid(equals + 1);
        // The value is checked here, while nothing is open yet, so one bad --set among several
        // good ones changes nothing and ends with exit code 2.
        if (const QString refusal = DeploymentConfig::valueError(name, value); !refusal.isEmpty())
            return line.usageError(refusal);
        changes.append({name, value});
    }
    // Without changes the lock is not needed, so this path also works while a window holds the
    // store.
    if (changes.isEmpty()) return show(line, target);
    // The lambda is not a coroutine itself; it passes the captured references on and returns the
    // task. They stay valid because blockOn does not return before the save is finished.
    return blockOn(LockedStore::run(
        line, [&line, &target, &changes](RecordStore &store) { return saveChanges(line, store, target, changes); }));
}

} // namespace

int runDeployConfigCommand(const QStringList &args) { return deployConfig(args); }
