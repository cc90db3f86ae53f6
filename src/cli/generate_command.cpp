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
    if (text.contains(QStringLiteral("Error:")) || text.contains(QStringLiteral("❌"))) {
        std::fputs((text + u'\n').toUtf8().constData(), stderr);
        std::fflush(stderr);
    } else {
        CommandLine::printData(text);
    }
}

QCoro::Task<bool> runAction(PipelineAction action, HeadlessGoogle &google, ProjectPtr project,
                            ProcessStopper stopper) {
    const Settings settings = Settings::fromEnvironment();
    const CodeGeneratorService service(google.firebaseManagementApi(), settings);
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
        const InterruptWatch interrupts(stopper, QStringLiteral("Interrupted: stopping the run"));
        const bool succeeded = co_await runAction(action, *google, project, stopper);
        co_return interrupts.interrupted() ? InterruptWatch::exitCode : succeeded ? ExitCode::ok : ExitCode::failure;
    } catch (const std::exception &error) {
        co_return line.failure(errorText(error));
    }
}

} // namespace

int runPipelineAction(const QStringList &args, PipelineAction action, const QString &command, const QString &usage) {
    CommandLine line(command, usage, {});
    if (const auto code = line.parse(args)) return *code;
    ProjectTarget target;
    if (const auto code = target.readKey(line)) return *code;
    return blockOn(run(line, target, action));
}

int runGenerateCommand(const QStringList &args) {
    return runPipelineAction(args, PipelineAction::GenerateCode, QStringLiteral("generate"),
                             QStringLiteral("usage: pendrel generate KEY\n"
                                            "Turns the project with store KEY into an app project in its folder, as\n"
                                            "\"Generate Code\" does: checks the tools, wipes the folder, clones the\n"
                                            "template, runs the set-up scripts and the SDK's commands and writes the\n"
                                            "Firebase configuration files of both environments. The log goes to\n"
                                            "standard output, errors to standard error.\n"
                                            "The access token comes from PENDREL_ACCESS_TOKEN, else the credential store.\n"
                                            "Exit codes: 0 done, 1 failed, 2 wrong arguments, 130 interrupted (Ctrl-C),\n"
                                            "which stops the running command and everything it started.\n"));
}
