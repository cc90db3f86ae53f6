/*
 * Runs a deployment as a fixed sequence of child processes and turns its steps into log entries.
 * deploy checks the folder, builds one environment for all children, prepares the commands and
 * awaits them one by one through runChild, with the environment file and the credential copies
 * written before the script starts. runChild turns a failed start or a stop into an exception,
 * which skips the remaining steps and ends in one of deploy's handlers. When nothing throws, the
 * script's exit code alone decides the outcome.
 */
#include "services/deployment_runner.h"

#include "base/errors.h"
#include "base/secret_mask.h"
#include "environment_managers/child_process.h"
#include "environment_managers/process_exception.h"
#include "models/project_folder.h"
#include "services/env_generator.h"

#include <csignal>

namespace {

// Set over the command runner's environment, in this order.
constexpr std::pair<const char *, const char *> kFastlaneVariables[] = {
    {"FASTLANE_SKIP_UPDATE_CHECK", "true"},
    {"FASTLANE_DISABLE_COLORS", "true"},
    {"FASTLANE_HIDE_TIMESTAMP", "true"},
    {"LANG", "en_US.UTF-8"},
    {"LC_ALL", "en_US.UTF-8"},
    {"LANGUAGE", "en_US.UTF-8"},
    {"TERM", "xterm-256color"},
    {"FASTLANE_ENABLE_COLORS", "0"},
    {"FASTLANE_ENABLE_TERMINAL_INTERACTIVE", "1"},
    {"FASTLANE_REQUIRE_TERMINAL_INTERACTIVE", "0"},
    {"CI", "false"},
};

// Passes on each non-empty line with the prefix: "a\n\nb" with "Error: " becomes the two entries
// "Error: a" and "Error: b".
void appendPieces(const QString &text, const OnOutput &onOutput, const QString &prefix = {}) {
    for (const QString &piece : text.split(u'\n'))
        if (!piece.isEmpty()) onOutput(prefix + piece);
}

// Runs one child under the stopper. Throws ProcessException when it cannot
// start or does not end by itself, Stopped when the stopper ended it.
QCoro::Task<ChildExit> runChild(ChildCommand command, ProcessStopper stopper, ChildProcess::LineCallback onOut,
                                ChildProcess::LineCallback onErr) {
    // A stop that falls between two children has no process to end, so it is noticed here, before
    // the next one starts. No real signal exists then, and SIGTERM stands in for it.
    if (stopper.isStopped()) throw Stopped(SIGTERM);
    ChildProcess child;
    if (onOut) child.onStandardOutput(std::move(onOut));
    if (onErr) child.onStandardError(std::move(onErr));
    // Copied because command is moved into run below, while the exception still needs both.
    const QString program = command.program;
    const QStringList arguments = command.arguments;
    // Attached before the run and held in a local, so the attachment lasts across the co_await.
    const auto attachment = stopper.attach(child);
    const ChildExit exit = co_await child.run(std::move(command));
    // Tested before finished(), so that a requested stop is not reported as a process failure.
    if (exit.reason == ChildExit::Reason::Stopped) throw Stopped(exit.signal != 0 ? exit.signal : SIGTERM);
    if (!exit.finished()) throw ProcessException(program, arguments, exit.message);
    co_return exit;
}

// Gives the commands of one deployment the same environment and working folder.
ChildCommand shellIn(const TextMap &environment, const QString &folder, QString executable, QStringList arguments) {
    return ChildCommand::shell(std::move(executable), std::move(arguments), environment, folder);
}

} // namespace

QString DeploymentRunner::folderRefusal(const Project &project) {
    // Every child runs in the folder: an empty or relative one would be wherever Pendrel was started.
    const QString problem = ProjectFolder::problem(project.path);
    return problem.isEmpty()
               ? QString()
               : QStringLiteral("Cannot deploy from the project folder \"%1\": %2").arg(project.path, problem);
}

QString DeploymentRunner::scriptName(Environment environment) {
    return QStringLiteral("deploy_") + environmentName(environment) + QStringLiteral(".sh");
}

QString DeploymentRunner::resultLine(int exitCode) {
    return exitCode == 0 ? QStringLiteral("🎉 Deployment completed successfully!")
                         : QStringLiteral("❌ Deployment failed with exit code: ") + QString::number(exitCode);
}

QCoro::Task<TextMap> DeploymentRunner::deploymentEnvironment() {
    TextMap environment = co_await CommandExecutorService::getFullEnvironment();
    for (const auto &[name, value] : kFastlaneVariables)
        environment.set(QString::fromLatin1(name), QString::fromLatin1(value));
    co_return environment;
}

QCoro::Task<DeploymentOutcome> DeploymentRunner::deploy(std::shared_ptr<const DeploymentConfig> config,
                                                        ProjectPtr project, OnOutput onOutput, ProcessStopper stopper) {
    const QString folder = project->path;
    const QString script = scriptName(config->environment);
    try {
        // Thrown inside the try, so a refused folder ends like other failures: a log entry and an
        // outcome without an exit code.
        if (const QString refusal = folderRefusal(*project); !refusal.isEmpty()) throw Exception(refusal);
        const TextMap environment = co_await deploymentEnvironment();
        const ChildCommand chmodSetup = shellIn(environment, folder, QStringLiteral("chmod"),
                                                QStringList{QStringLiteral("+x"), QStringLiteral("setup_fastlane.sh")});
        const ChildCommand setup = shellIn(environment, folder, QStringLiteral("./setup_fastlane.sh"), QStringList());
        const ChildCommand which =
            shellIn(environment, folder, QStringLiteral("which"), QStringList{QStringLiteral("fastlane")});
        const ChildCommand pwd = shellIn(environment, folder, QStringLiteral("pwd"), QStringList());
        // chmod names the script by its full path, while the start below names the same file
        // relative to the folder the children run in.
        const ChildCommand chmodScript = shellIn(environment, folder, QStringLiteral("chmod"),
                                                 QStringList{QStringLiteral("+x"), folder + u'/' + script});
        const ChildCommand deployScript = shellIn(environment, folder, QStringLiteral("./") + script, QStringList());
        const OnOutput appendOutput = [onOutput](const QString &line) { appendPieces(line, onOutput); };
        const OnOutput appendError = [onOutput](const QString &line) {
            appendPieces(line, onOutput, QStringLiteral("Error: "));
        };

        onOutput(QStringLiteral("Setting up fastlane..."));
        // The execute bit has to be set first, or the shell could not start ./setup_fastlane.sh.
        // The empty callbacks keep the output of both commands out of the log.
        co_await runChild(chmodSetup, stopper, {}, {});
        co_await runChild(setup, stopper, {}, {});

        // Masked because the inherited environment may carry secrets and the log is shown as it
        // is.
        onOutput(environment.toMaskedText());

        QString fastlanePath;
        // Capturing a local by reference holds only because the child is awaited before
        // fastlanePath goes out of scope. If which prints nothing, the entry logged below is
        // empty.
        const OnOutput collectPath = [&fastlanePath](const QString &line) { fastlanePath += line; };
        co_await runChild(which, stopper, collectPath, {});
        onOutput(fastlanePath);

        onOutput(QStringLiteral("Generating environment file..."));
        // Has to finish before the script, which reads this file. A failure here throws and ends
        // the run, whereas copyRequiredFiles prints its failures and lets the run go on.
        co_await EnvGenerator::generateEnvFile(config, project);
        onOutput(QStringLiteral("Copying required files..."));
        co_await EnvGenerator::copyRequiredFiles(config, project);

        onOutput(QStringLiteral("$ Running deployment script for ") + environmentName(config->environment) +
                 QStringLiteral("..."));
        onOutput(QStringLiteral("Configuration:"));
        // The mask is given the value without its key, so it has only the text itself to go by.
        for (const auto &entry : config->toMap())
            onOutput(entry.first + QStringLiteral(": ") + SecretMask::text(entry.second));
        onOutput(QString());

        co_await runChild(pwd, stopper, appendOutput, {});
        co_await runChild(chmodScript, stopper, {}, {});
        // The script's lines arrive while it runs; the callbacks hold copies
        // of onOutput, so they stay valid as long as the child can call them.
        const ChildExit exit = co_await runChild(deployScript, stopper, appendOutput, appendError);
        const int code = exit.code();
        onOutput(QString());
        onOutput(resultLine(code));
        co_return DeploymentOutcome{code == 0, code};
    } catch (const Stopped &stopped) {
        // The negative sign keeps a signal apart from an ordinary exit code: SIGTERM, 15, gives
        // -15 in the log and the outcome. A stop during the preparation ends here too, so a code
        // does not prove that the script was started.
        onOutput(QString());
        onOutput(resultLine(-stopped.signal()));
        co_return DeploymentOutcome{false, -stopped.signal()};
    } catch (const std::exception &error) {
        onOutput(QString());
        onOutput(QStringLiteral("Error: Deployment failed: ") + errorText(error));
    }
    // Reached only from the handler above; the absent code tells this failure from a script that
    // ended with an error.
    co_return DeploymentOutcome{false, std::nullopt};
}
