#include "cli/project_target.h"

#include "base/errors.h"
#include "base/settings.h"
#include "cli/command_line.h"
#include "models/record_layouts.h"
#include "providers/projects_provider.h"
#include "store/record_store.h"

std::optional<int> ProjectTarget::readKey(const CommandLine &line) {
    if (line.positional().size() != 1) return line.usageError(QStringLiteral("expected one project store KEY"));
    return readKeyAt(line, 0);
}

std::optional<int> ProjectTarget::read(const CommandLine &line) {
    if (const auto code = readKey(line)) return code;
    return readEnvironment(line);
}

std::optional<int> ProjectTarget::readKeyAt(const CommandLine &line, qsizetype index) {
    const QString text = line.positional().value(index);
    bool ok = false;
    key = text.toLongLong(&ok);
    if (!ok || key < 0) return line.usageError(QStringLiteral("not a store key: %1").arg(text));
    return std::nullopt;
}

std::optional<int> ProjectTarget::readEnvironment(const CommandLine &line) {
    environment = line.value(QStringLiteral("--env"));
    if (environment != u"dev" && environment != u"prod")
        return line.usageError(QStringLiteral("--env must be dev or prod, not %1").arg(environment));
    return std::nullopt;
}

void ProjectTarget::prepareStore(RecordStore &store) {
    store.initialise(Settings::fromEnvironment().documentsDir);
    registerRecordLayouts(store);
}

QCoro::Task<ProjectPtr> ProjectTarget::findProject(RecordStore &store) const {
    ProjectPtr project = co_await projectProvider(store, key);
    if (!project) throw Exception(QStringLiteral("no project with key %1").arg(key));
    co_return project;
}

QCoro::Task<int> runOnProject(const CommandLine &line, QString action, ProjectStep step) {
    const QStringList positional = line.positional();
    if (positional.value(0) != action)
        co_return line.usageError(positional.isEmpty() ? QStringLiteral("missing action: %1").arg(action)
                                                       : QStringLiteral("unknown action %1").arg(positional[0]));
    if (positional.size() != 2) co_return line.usageError(QStringLiteral("%1 takes one store key").arg(action));
    ProjectTarget target;
    if (const auto code = target.readKeyAt(line, 1)) co_return *code;
    if (const auto code = target.readEnvironment(line)) co_return *code;

    RecordStore store;
    ProjectTarget::prepareStore(store);
    int code = ExitCode::failure;
    try {
        const ProjectPtr project = co_await target.findProject(store);
        Projects projects(store);
        co_await projects.currentList();
        code = co_await step(line, projects, project, target.environment);
    } catch (const std::exception &error) {
        code = line.failure(errorText(error));
    }
    try {
        co_await store.closeAll();
    } catch (const std::exception &) {
    }
    co_return code;
}
