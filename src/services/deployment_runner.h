#pragma once

#include "environment_managers/process_stopper.h"
#include "environment_managers/text_map.h"
#include "models/deployment_config.h"
#include "models/project.h"
#include "services/command_executor_service.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

// How a deployment run ended.
struct DeploymentOutcome {
    bool succeeded = false;
    // The deployment script's exit code (minus the signal number when a
    // signal ended it, as after Stop); empty when the run failed before the
    // script ended (a file that could not be written, a process that could
    // not start).
    std::optional<int> scriptExitCode;
};

// One deployment of a project's environment, shared by the deployment
// section and `pendrel deploy`: prepares fastlane, writes the environment
// file, copies the credential files, runs deploy_dev.sh or deploy_prod.sh in
// the project folder and reports every step, the script's output and the
// result as log entries through onOutput. Every child runs through the shell
// form with the deployment environment, outside the command runner.
//
// The stopper ends the child running at the time (the script and its process
// group); the run then ends as failed with the signal's code. Never throws:
// failures become log entries and a failed outcome. A project without a
// usable folder (folderRefusal) fails before anything runs.
class DeploymentRunner {
public:
    static QCoro::Task<DeploymentOutcome> deploy(std::shared_ptr<const DeploymentConfig> config, ProjectPtr project,
                                                 OnOutput onOutput, ProcessStopper stopper);

    // The command runner's child environment with fastlane's variables set.
    static QCoro::Task<TextMap> deploymentEnvironment();
    // Why the project cannot be deployed from its folder (ProjectFolder::problem),
    // or empty text when it can.
    static QString folderRefusal(const Project &project);
    // "deploy_dev.sh" for dev, "deploy_prod.sh" for prod.
    static QString scriptName(Environment environment);
    // "🎉 Deployment completed successfully!" or "❌ Deployment failed with exit code: " + code.
    static QString resultLine(int exitCode);
};
