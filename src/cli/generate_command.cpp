#include "cli/generate_command.h"

#include "base/block_on.h"
#include "base/errors.h"
#include "cli/access_token.h"
#include "cli/command_line.h"
#include "cli/deployment_target.h"
#include "cli/headless_google.h"
#include "services/code_generator_service.h"
#include "store/record_store.h"

#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kInterrupted = 128 + SIGINT;

// Turns SIGINT into a stop of the run, on the event loop: the handler only
// writes a byte to a socket pair that a notifier watches.
class InterruptWatch {
public:
    explicit InterruptWatch(ProcessStopper stopper) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds()) != 0) return;
        m_notifier = std::make_unique<QSocketNotifier>(fds()[1], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this, stopper]() mutable {
            char byte;
            if (::read(fds()[1], &byte, 1) < 0) return;
            m_interrupted = true;
            std::fputs("Interrupted: stopping the run\n", stderr);
            stopper.stop();
        });
        struct sigaction action = {};
        action.sa_handler = [](int) {
            const char byte = 1;
            [[maybe_unused]] const auto written = ::write(fds()[0], &byte, 1);
        };
        ::sigaction(SIGINT, &action, &m_previous);
    }
    ~InterruptWatch() {
        if (!m_notifier) return;
        ::sigaction(SIGINT, &m_previous, nullptr);
        m_notifier.reset();
        ::close(fds()[0]);
        ::close(fds()[1]);
    }
    bool interrupted() const { return m_interrupted; }

private:
    static int *fds() {
        static int pair[2] = {-1, -1};
        return pair;
    }
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous = {};
    bool m_interrupted = false;
};

// The lines the section shows in red go to standard error.
void print(const QString &text) {
    if (text.contains(QStringLiteral("Error:")) || text.contains(QStringLiteral("❌"))) {
        std::fputs((text + u'\n').toUtf8().constData(), stderr);
        std::fflush(stderr);
    } else {
        CommandLine::printData(text);
    }
}

// The stored project, read with the store opened and closed again at once:
// the run itself writes nothing to the catalogue.
QCoro::Task<ProjectPtr> readProject(DeploymentTarget target) {
    RecordStore store;
    DeploymentTarget::prepareStore(store);
    std::exception_ptr failure;
    ProjectPtr project;
    try {
        project = co_await target.findProject(store);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await store.closeAll();
    } catch (const std::exception &) {
    }
    if (failure) std::rethrow_exception(failure);
    co_return project;
}

QCoro::Task<bool> runAction(PipelineAction action, ProjectPtr project, ProcessStopper stopper) {
    const Settings settings = Settings::fromEnvironment();
    HeadlessGoogle google(settings);
    const CodeGeneratorService service(google.firebaseManagementApi(), settings);
    if (action == PipelineAction::GenerateCode) co_return co_await service.generateCode(project, print, stopper);
    co_return co_await service.regenerateFirebaseAction(project, print, stopper);
}

QCoro::Task<int> run(CommandLine line, DeploymentTarget target, PipelineAction action) {
    try {
        // Without a token the run would fail only at the Firebase step.
        co_await AccessToken::read();
        const ProjectPtr project = co_await readProject(target);
        const ProcessStopper stopper;
        const InterruptWatch interrupts(stopper);
        const bool succeeded = co_await runAction(action, project, stopper);
        co_return interrupts.interrupted() ? kInterrupted : succeeded ? ExitCode::ok : ExitCode::failure;
    } catch (const std::exception &error) {
        co_return line.failure(errorText(error));
    }
}

} // namespace

int runPipelineAction(const QStringList &args, PipelineAction action, const QString &command, const QString &usage) {
    CommandLine line(command, usage, {});
    if (const auto code = line.parse(args)) return *code;
    const QStringList positional = line.positional();
    if (positional.size() != 1) return line.usageError(QStringLiteral("expected one project store KEY"));
    DeploymentTarget target;
    bool ok = false;
    target.key = positional[0].toLongLong(&ok);
    if (!ok || target.key < 0) return line.usageError(QStringLiteral("not a store key: %1").arg(positional[0]));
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
