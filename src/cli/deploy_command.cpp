/*
 * Runs a stored deployment from the command line and turns its outcome into an exit code. The
 * project and its settings are read and checked in full before the run starts, and each refusal is
 * thrown as an exception, so one handler reports them all with exit code 1. During the run a
 * stopper is shared between the signal watch and the deployment runner. The result is the signal's
 * code after an interrupt, else the script's own.
 */
#include "cli/deploy_command.h"

#include "base/block_on.h"
#include "base/errors.h"
#include "cli/command_line.h"
#include "cli/project_target.h"
#include "cli/interrupt_watch.h"
#include "cli/unlocked_store.h"
#include "models/config_field.h"
#include "services/deployment_runner.h"

#include <algorithm>

namespace {

const QString kUsage = QStringLiteral("usage: pendrel deploy KEY --env dev|prod\n"
                                      "Deploys an environment of the project with store KEY with its stored\n"
                                      "deployment settings (see pendrel deploy-config), as the Deployment section\n"
                                      "does: prepares fastlane, writes the environment file, copies the\n"
                                      "credential files and runs deploy_dev.sh or deploy_prod.sh in the project\n"
                                      "folder. The log goes to standard output.\n"
                                      "Exit code: the script's (128 + N when signal N ended it), 1 when the run\n"
                                      "failed before the script ended; after Ctrl-C (SIGINT), SIGTERM or SIGHUP,\n"
                                      "which stop the script, 128 + that signal's number (130, 143, 129).\n");

// The required fields of the environment that have no value, by their names.
QStringList missingRequired(const DeploymentConfig &config) {
    QStringList missing;
    const DeploymentConfig::Entries entries = config.toMap();
    for (const ConfigFieldSection &section : deploymentFieldSections())
        for (const ConfigField &field : section.fields) {
            if (!field.isRequiredFor(config.environment)) continue;
            // The settings are a list of name and value pairs, so each field is searched for by
            // its key. A key that is absent and one with an empty value both count as missing.
            const auto it = std::find_if(entries.begin(), entries.end(),
                                         [&field](const auto &entry) { return entry.first == field.key; });
            if (it == entries.end() || it->second.isEmpty()) missing << field.key;
        }
    return missing;
}

// A negative code stands for the signal that ended the script: -15 gives 128 + 15 = 143, as a
// shell reports it. Codes from 0 up pass unchanged, and a run without a script exit code counts as
// a plain failure.
int exitCodeOf(const DeploymentOutcome &outcome) {
    if (!outcome.scriptExitCode) return ExitCode::failure;
    const int code = *outcome.scriptExitCode;
    return code < 0 ? 128 - code : code;
}

// Only reads the store (without its lock), so it works beside a running window.
QCoro::Task<int> deploy(const CommandLine &line, ProjectTarget target) {
    try {
        const UnlockedStore store(line);
        const ProjectPtr project = store.project(target.key);
        // The folder is checked ahead of the settings, so a project that cannot be deployed is
        // refused for that reason first.
        if (const QString refusal = DeploymentRunner::folderRefusal(*project); !refusal.isEmpty())
            throw Exception(refusal);
        const std::shared_ptr<DeploymentConfig> config = store.deploymentConfig(project->id, target.environment);
        if (!config)
            throw Exception(QStringLiteral("no deployment settings stored for %1: set them in the Deployment "
                                           "section or with pendrel deploy-config --set")
                                .arg(environmentName(target.environment)));
        // All missing names are collected into one message, so the user can set them in one go.
        if (const QStringList missing = missingRequired(*config); !missing.isEmpty())
            throw Exception(QStringLiteral("required settings without a value: ") + missing.join(QStringLiteral(", ")));
        // The watch and the run get the same stopper, which is how a signal reaches the running
        // script. It is declared before the watch so that it outlives it.
        const ProcessStopper stopper;
        // Created before the run starts and kept until the exit code is chosen, so it covers the
        // whole deployment.
        const InterruptWatch interrupts(stopper, QStringLiteral("Interrupted: stopping the deployment"));
        const OnOutput print = [](const QString &text) { CommandLine::printData(text); };
        const DeploymentOutcome outcome = co_await DeploymentRunner::deploy(config, project, print, stopper);
        // An interrupt takes priority over the script's result, because a stopped script ends with
        // a code of its own that would hide the cause; Ctrl-C thus gives 130.
        co_return interrupts.interrupted() ? interrupts.exitCode() : exitCodeOf(outcome);
    } catch (const std::exception &error) {
        co_return line.failure(errorText(error));
    }
}

} // namespace

int runDeployCommand(const QStringList &args) {
    CommandLine line(QStringLiteral("deploy"), kUsage, {QStringLiteral("--env")});
    if (const auto code = line.parse(args)) return *code;
    ProjectTarget target;
    if (const auto code = target.read(line)) return *code;
    // The coroutine refers to this function's command line and gets its own copy of the target;
    // blocking here keeps the command line alive until the task is done.
    return blockOn(deploy(line, target));
}
