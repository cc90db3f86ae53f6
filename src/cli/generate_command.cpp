/*
 * Runs the code generator's two actions from the command line along one shared path.
 * runPipelineAction() parses the arguments and blocks on run(), which opens the Google clients,
 * reads the project and starts the interrupt watch before runAction() calls the service. The watch
 * and the service are given the same ProcessStopper, which is how a signal reaches the running
 * command. The service's log lines go through print().
 */
#include "cli/generate_command.h"

#include "base/block_on.h"
#include "base/errors.h"
#include "cli/command_line.h"
#include "cli/project_target.h"
#include "cli/headless_google.h"
#include "cli/interrupt_watch.h"
#include "cli/unlocked_store.h"
#include "services/code_generator_service.h"

#include <cstdio>

namespace {

// The lines the section shows in red go to standard error.
void print(const QString &text) {
    // The match is case-sensitive and may be anywhere in the text: "Error: x" goes to standard
    // error, while "error: x" counts as ordinary output.
    if (text.contains(QStringLiteral("Error:")) || text.contains(QStringLiteral("❌"))) {
        std::fputs((text + u'\n').toUtf8().constData(), stderr);
        std::fflush(stderr);
    } else {
        CommandLine::printData(text);
    }
}

QCoro::Task<bool> runAction(PipelineAction action, HeadlessGoogle &google, ProjectPtr project, ProcessStopper stopper,
                            bool verbose) {
    const Settings settings = Settings::fromEnvironment();
    CodeGeneratorService service(google.firebaseManagementApi(), settings);
    service.setLogsEnvironment(verbose);
    // Both calls are awaited here because `service` lives in this frame; returning the bare task
    // would destroy the service while its work was still pending.
    if (action == PipelineAction::GenerateCode) co_return co_await service.generateCode(project, print, stopper);
    co_return co_await service.regenerateFirebaseAction(project, print, stopper);
}

QCoro::Task<int> run(CommandLine line, ProjectTarget target, PipelineAction action) {
    try {
        // Without a token the run would fail only at the Firebase step.
        const std::unique_ptr<HeadlessGoogle> google = co_await HeadlessGoogle::open();
        // Read without the store's lock: the run writes nothing to the catalogue,
        // so it works beside a running window.
        const ProjectPtr project = UnlockedStore(line).project(target.key);
        const ProcessStopper stopper;
        // Made only now, so it covers the run itself and not the token and project lookups before
        // it.
        const InterruptWatch interrupts(stopper, QStringLiteral("Interrupted: stopping the run"));
        const bool succeeded =
            co_await runAction(action, *google, project, stopper, line.has(QStringLiteral("--verbose")));
        // The interruption is tested first. A run that was stopped may also report failure, and
        // would then exit with 1 instead of, say, 130 for Ctrl-C (128 + 2).
        co_return interrupts.interrupted() ? interrupts.exitCode() : succeeded ? ExitCode::ok : ExitCode::failure;
    } catch (const std::exception &error) {
        co_return line.failure(errorText(error));
    }
}

} // namespace

int runPipelineAction(const QStringList &args, PipelineAction action, const QString &command, const QString &usage) {
    const QStringList switches =
        action == PipelineAction::GenerateCode ? QStringList{QStringLiteral("--verbose")} : QStringList();
    CommandLine line(command, usage, {}, switches);
    if (const auto code = line.parse(args)) return *code;
    ProjectTarget target;
    // Wrong arguments return here, before the token is read or any request is made.
    if (const auto code = target.readKey(line)) return *code;
    return blockOn(run(line, target, action));
}

int runGenerateCommand(const QStringList &args) {
    return runPipelineAction(
        args, PipelineAction::GenerateCode, QStringLiteral("generate"),
        QStringLiteral("usage: pendrel generate KEY [--verbose]\n"
                       "Turns the project with store KEY into an app project in its folder, as\n"
                       "\"Generate Code\" does: checks the tools, clones the template into a new\n"
                       "folder and puts it in the project folder's place (the old contents go to\n"
                       "the trash, the Android upload key is kept), runs the set-up scripts and\n"
                       "the SDK's commands and writes the Firebase configuration files of both\n"
                       "environments. The log goes to standard output, errors to standard error.\n"
                       "--verbose also logs the environment and search path the commands get.\n"
                       "The access token comes from PENDREL_ACCESS_TOKEN, else the credential store.\n"
                       "Exit codes: 0 done, 1 failed, 2 wrong arguments; 130, 143 or 129 when\n"
                       "Ctrl-C, SIGTERM or SIGHUP stopped the running command and everything\n"
                       "it started.\n"));
}
