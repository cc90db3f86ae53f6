#include "cli/deploy_command.h"

#include "base/block_on.h"
#include "base/errors.h"
#include "cli/command_line.h"
#include "cli/deployment_target.h"
#include "models/config_field.h"
#include "services/deployment_runner.h"
#include "services/deployment_service.h"
#include "store/record_store.h"

#include <algorithm>

#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kUsage = QStringLiteral(
    "usage: pendrel deploy KEY --env dev|prod\n"
    "Deploys an environment of the project with store KEY with its stored\n"
    "deployment settings (see pendrel deploy-config), as the Deployment section\n"
    "does: prepares fastlane, writes the environment file, copies the\n"
    "credential files and runs deploy_dev.sh or deploy_prod.sh in the project\n"
    "folder. The log goes to standard output.\n"
    "Exit code: the script's (128 + N when signal N ended it), 1 when the run\n"
    "failed before the script ended, 130 after Ctrl-C, which stops the script.\n");

constexpr int kInterrupted = 128 + SIGINT;

// Turns SIGINT into a stop of the running deployment, on the event loop: the
// handler only writes a byte to a socket pair that a notifier watches.
class InterruptWatch {
public:
    explicit InterruptWatch(ProcessStopper stopper) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds()) != 0) return;
        m_notifier = std::make_unique<QSocketNotifier>(fds()[1], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this, stopper]() mutable {
            char byte;
            if (::read(fds()[1], &byte, 1) < 0) return;
            m_interrupted = true;
            std::fputs("Interrupted: stopping the deployment\n", stderr);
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

// The required fields of the environment that have no value, by their names.
QStringList missingRequired(const DeploymentConfig &config) {
    QStringList missing;
    const DeploymentConfig::Entries entries = config.toMap();
    for (const ConfigFieldSection &section : deploymentFieldSections())
        for (const ConfigField &field : section.fields) {
            if (!field.isRequiredFor(config.environment)) continue;
            const auto it = std::find_if(entries.begin(), entries.end(),
                                         [&field](const auto &entry) { return entry.first == field.key; });
            if (it == entries.end() || it->second.isEmpty()) missing << field.key;
        }
    return missing;
}

int exitCodeOf(const DeploymentOutcome &outcome) {
    if (!outcome.scriptExitCode) return ExitCode::failure;
    const int code = *outcome.scriptExitCode;
    return code < 0 ? 128 - code : code;
}

QCoro::Task<int> deploy(const CommandLine &line, DeploymentTarget target) {
    RecordStore store;
    DeploymentTarget::prepareStore(store);
    int code = ExitCode::failure;
    try {
        const ProjectPtr project = co_await target.findProject(store);
        const DeploymentService service(store);
        const std::shared_ptr<DeploymentConfig> config = co_await service.getConfig(project->id, target.environment);
        if (!config)
            throw Exception(QStringLiteral("no deployment settings stored for %1: set them in the Deployment "
                                           "section or with pendrel deploy-config --set")
                                .arg(target.environment));
        if (const QStringList missing = missingRequired(*config); !missing.isEmpty())
            throw Exception(QStringLiteral("required settings without a value: ") + missing.join(QStringLiteral(", ")));
        const ProcessStopper stopper;
        const InterruptWatch interrupts(stopper);
        const OnOutput print = [](const QString &text) { CommandLine::printData(text); };
        const DeploymentOutcome outcome = co_await DeploymentRunner::deploy(config, project, print, stopper);
        code = interrupts.interrupted() ? kInterrupted : exitCodeOf(outcome);
    } catch (const std::exception &error) {
        code = line.failure(errorText(error));
    }
    try {
        co_await store.closeAll();
    } catch (const std::exception &) {
    }
    co_return code;
}

} // namespace

int runDeployCommand(const QStringList &args) {
    CommandLine line(QStringLiteral("deploy"), kUsage, {QStringLiteral("--env")});
    if (const auto code = line.parse(args)) return *code;
    DeploymentTarget target;
    if (const auto code = target.read(line)) return *code;
    return blockOn(deploy(line, target));
}
