/*
 * Turns the words of a parsed line into a store key and an environment, then runs a step on the
 * project they name. The read functions return an exit code on a mistake and nothing on success,
 * so callers stop at the first value they get. runOnProject goes through LockedStore and hands the
 * step a Projects to save with; runReadingProject goes through UnlockedStore and hands over just
 * the project.
 */
#include "cli/project_target.h"

#include "base/errors.h"
#include "base/settings.h"
#include "cli/command_line.h"
#include "cli/locked_store.h"
#include "cli/unlocked_store.h"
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
    // A missing argument gives an empty string, which fails the conversion like any other bad
    // text.
    const QString text = line.positional().value(index);
    bool ok = false;
    // key is overwritten even when the text is refused: "abc" leaves 0 and "-3" leaves -3. Use it
    // after an empty result only.
    key = text.toLongLong(&ok);
    if (!ok || key < 0) return line.usageError(QStringLiteral("not a store key: %1").arg(text));
    return std::nullopt;
}

std::optional<int> ProjectTarget::readEnvironment(const CommandLine &line) {
    const QString text = line.value(QStringLiteral("--env"));
    const std::optional<Environment> parsed = parseEnvironment(text);
    if (!parsed) return line.usageError(environmentRefusal(text));
    environment = *parsed;
    return std::nullopt;
}

void ProjectTarget::prepareStore(RecordStore &store) {
    store.initialise(Settings::fromEnvironment().documentsDir);
    registerRecordLayouts(store);
}

QCoro::Task<ProjectPtr> ProjectTarget::findProject(RecordStore &store) const {
    ProjectPtr project = co_await projectProvider(store, key);
    // Throwing lets a step go on without a null check. Inside LockedStore::run the exception
    // becomes a reported failure.
    if (!project) throw Exception(QStringLiteral("no project with key %1").arg(key));
    co_return project;
}

std::optional<int> ProjectTarget::readAction(const CommandLine &line, const QString &action) {
    const QStringList positional = line.positional();
    // value(0) is an empty string on an empty list, so a line without words also lands here and
    // gets the "missing action" message.
    if (positional.value(0) != action)
        return line.usageError(positional.isEmpty() ? QStringLiteral("missing action: %1").arg(action)
                                                    : QStringLiteral("unknown action %1").arg(positional[0]));
    if (positional.size() != 2) return line.usageError(QStringLiteral("%1 takes one store key").arg(action));
    if (const auto code = readKeyAt(line, 1)) return code;
    return readEnvironment(line);
}

namespace {

QCoro::Task<int> changeProject(const CommandLine &line, RecordStore &store, const ProjectTarget &target,
                               ProjectStep step) {
    const ProjectPtr project = co_await target.findProject(store);
    Projects projects(store);
    // The list itself isn't used here; awaiting it means that this call has finished before the
    // step starts to work with projects.
    co_await projects.currentList();
    co_return co_await step(line, projects, project, target.environment);
}

} // namespace

QCoro::Task<int> runOnProject(const CommandLine &line, QString action, ProjectStep step) {
    ProjectTarget target;
    // The arguments are settled before the store is touched, so a usage error needs no lock.
    if (const auto code = target.readAction(line, action)) co_return *code;
    co_return co_await LockedStore::run(
        line, [&line, &target, step](RecordStore &store) { return changeProject(line, store, target, step); });
}

QCoro::Task<int> runReadingProject(const CommandLine &line, QString action, ReadingStep step) {
    ProjectTarget target;
    if (const auto code = target.readAction(line, action)) co_return *code;
    try {
        // The UnlockedStore is a temporary that is gone after this statement, so the step has the
        // project alone to work with. The step is awaited inside the try, which makes its
        // exceptions end as a reported failure too.
        const ProjectPtr project = UnlockedStore(line).project(target.key);
        co_return co_await step(line, project, target.environment);
    } catch (const std::exception &error) {
        co_return line.failure(errorText(error));
    }
}
