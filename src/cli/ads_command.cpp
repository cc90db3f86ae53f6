/*
 * Checks the options first, then hands set() to runOnProject(), which supplies the opened
 * projects, the project and the environment. Usage errors come back as an exit code, while other
 * failures travel as exceptions through blockOn() to the caller of runAdsCommand().
 */
#include "base/block_on.h"
#include "cli/command_line.h"
#include "cli/project_target.h"
#include "cli/workspace_commands.h"
#include "providers/projects_provider.h"
#include "models/ad_mob_fields.h"
#include "models/environment_fields.h"

namespace {

const QString kUsage =
    QStringLiteral("usage: pendrel ads set KEY --env dev|prod --android ID --ios ID [--enabled true|false]\n"
                   "Replaces the environment's AdMob app ids of project KEY (both must start\n"
                   "with ca-app-pub-) and, with --enabled, whether ads are integrated. The other\n"
                   "environment is left as it is.\n");

QCoro::Task<int> set(const CommandLine &line, Projects &projects, ProjectPtr project, Environment environment) {
    // The fields are pointers to members, so the same lines serve dev and prod and touch only the
    // chosen one.
    const EnvironmentFields &fields = EnvironmentFields::of(environment);
    (*project).*fields.adMobConfig = AdMobConfig(line.value("--android"), line.value("--ios"));
    // Without the option the stored flag stays as it was. One comparison is enough, since
    // adsCommand() has let through only "true" or "false".
    if (line.has("--enabled")) (*project).*fields.adMobEnabled = line.value("--enabled") == u"true";
    co_await projects.updateProject(project);
    co_return ExitCode::ok;
}

QCoro::Task<int> adsCommand(QStringList args) {
    CommandLine line(QStringLiteral("ads"), kUsage, {"--env", "--android", "--ios", "--enabled"});
    if (const auto code = line.parse(args)) co_return *code;
    // Checked before the store is opened: bad input changes nothing.
    for (const auto &[option, label] : {std::pair{"--android", "Android AdMob ID"}, std::pair{"--ios", "iOS AdMob ID"}})
        if (const QString error = AdMobFields::idError(line.value(option), label); !error.isEmpty())
            co_return line.usageError(QStringLiteral("%1: %2").arg(option, error));
    // "True" or "1" is refused here; set() would otherwise read it as false and switch ads off.
    if (line.has("--enabled") && line.value("--enabled") != u"true" && line.value("--enabled") != u"false")
        co_return line.usageError(QStringLiteral("--enabled must be true or false"));
    co_return co_await runOnProject(line, QStringLiteral("set"), set);
}

} // namespace

int runAdsCommand(const QStringList &args) { return blockOn(adsCommand(args)); }
