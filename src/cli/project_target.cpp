#include "cli/project_target.h"

#include "base/errors.h"
#include "base/settings.h"
#include "cli/command_line.h"
#include "models/record_layouts.h"
#include "providers/projects_provider.h"
#include "store/record_store.h"

QCoro::Task<int> runOnProject(const CommandLine &line, QString action, ProjectStep step) {
    const QStringList positional = line.positional();
    if (positional.value(0) != action)
        co_return line.usageError(positional.isEmpty() ? QStringLiteral("missing action: %1").arg(action)
                                                       : QStringLiteral("unknown action %1").arg(positional[0]));
    if (positional.size() != 2) co_return line.usageError(QStringLiteral("%1 takes one store key").arg(action));
    bool ok = false;
    const qlonglong key = positional[1].toLongLong(&ok);
    if (!ok || key < 0) co_return line.usageError(QStringLiteral("not a store key: %1").arg(positional[1]));
    const QString environment = line.value(QStringLiteral("--env"));
    if (environment != u"dev" && environment != u"prod")
        co_return line.usageError(QStringLiteral("--env must be dev or prod"));

    RecordStore store;
    store.initialise(Settings::fromEnvironment().documentsDir);
    registerRecordLayouts(store);
    int code = ExitCode::failure;
    try {
        const ProjectPtr project = co_await projectProvider(store, key);
        if (!project) {
            code = line.failure(QStringLiteral("no project with key %1").arg(key));
        } else {
            Projects projects(store);
            co_await projects.currentList();
            code = co_await step(line, projects, project, environment);
        }
    } catch (const std::exception &error) {
        code = line.failure(errorText(error));
    }
    try {
        co_await store.closeAll();
    } catch (const std::exception &) {
    }
    co_return code;
}
