/*
 * Sends one test notification through the Firebase project bound to an environment. pushCommand
 * checks the text options and leaves the action, key and environment to runReadingProject, which
 * reads the project without the store's lock and then calls send. send changes nothing in the
 * catalogue.
 */
#include "base/block_on.h"
#include "base/console.h"
#include "cli/command_line.h"
#include "cli/headless_google.h"
#include "cli/project_target.h"
#include "cli/workspace_commands.h"
#include "models/environment_fields.h"

namespace {

const QString kUsage = QStringLiteral("usage: pendrel push send KEY --env dev|prod --token T --title X --body Y\n"
                                      "Sends a test notification to the device with the registration token T\n"
                                      "through the environment's Firebase project (project KEY of the catalogue).\n"
                                      "Exit 0 once FCM accepted it (HTTP 200), 1 on any failure.\n"
                                      "The access token comes from PENDREL_ACCESS_TOKEN, else the credential store.\n");

QCoro::Task<int> send(const CommandLine &line, ProjectPtr project, Environment environment) {
    // EnvironmentFields::of supplies a pointer to member, so this one expression reads the dev or
    // the prod field of the project.
    const std::optional<QString> firebaseProjectId = (*project).*EnvironmentFields::of(environment).firebaseProjectId;
    if (!firebaseProjectId)
        co_return line.failure(
            QStringLiteral("no Firebase project is bound to the %1 environment").arg(environmentName(environment)));
    // Opened after the binding check, so a project without a Firebase id fails before any Google
    // service is set up.
    const std::unique_ptr<HeadlessGoogle> google = co_await HeadlessGoogle::open();
    // An exception from here or from open() skips the success line below; runReadingProject
    // catches it and returns the failure code.
    co_await google->fcmService().sendTestMessage(line.value("--title"), line.value("--body"), line.value("--token"),
                                                  *firebaseProjectId, environment, printToConsole);
    CommandLine::printData(QStringLiteral("Notification sent successfully"));
    co_return ExitCode::ok;
}

QCoro::Task<int> pushCommand(QStringList args) {
    CommandLine line(QStringLiteral("push"), kUsage, {"--env", "--token", "--title", "--body"});
    if (const auto code = line.parse(args)) co_return *code;
    // This comes before the action and key are looked at, so "push send" with nothing else is told
    // about title and body first.
    if (line.value("--title").isEmpty() || line.value("--body").isEmpty())
        co_return line.usageError(QStringLiteral("Please enter both title and body"));
    co_return co_await runReadingProject(line, QStringLiteral("send"), send);
}

} // namespace

int runPushCommand(const QStringList &args) { return blockOn(pushCommand(args)); }
