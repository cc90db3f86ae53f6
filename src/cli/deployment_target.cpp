/*
 * Checks the arguments that name a deployment target, then opens the store and loads the project
 * they point to. read() has to succeed first, because findProject() looks up the key that read()
 * stored.
 */
#include "cli/deployment_target.h"

#include "base/errors.h"
#include "base/settings.h"
#include "cli/command_line.h"
#include "models/record_layouts.h"
#include "providers/projects_provider.h"
#include "store/record_store.h"

std::optional<int> DeploymentTarget::read(const CommandLine &line) {
    const QStringList positional = line.positional();
    if (positional.size() != 1) return line.usageError(QStringLiteral("expected one project store KEY"));
    bool ok = false;
    key = positional[0].toLongLong(&ok);
    // A failed toLongLong() yields 0, itself an accepted key, so `ok` is tested as well as the
    // sign: "12x" fails the first test and "-1" the second.
    if (!ok || key < 0) return line.usageError(QStringLiteral("not a store key: %1").arg(positional[0]));
    environment = line.value(QStringLiteral("--env"));
    if (environment != u"dev" && environment != u"prod")
        return line.usageError(QStringLiteral("--env must be dev or prod"));
    return std::nullopt;
}

void DeploymentTarget::prepareStore(RecordStore &store) {
    store.initialise(Settings::fromEnvironment().documentsDir);
    registerRecordLayouts(store);
}

QCoro::Task<ProjectPtr> DeploymentTarget::findProject(RecordStore &store) const {
    ProjectPtr project = co_await projectProvider(store, key);
    if (!project) throw Exception(QStringLiteral("no project with key %1").arg(key));
    co_return project;
}
