#pragma once

#include "models/environment.h"
#include "models/project.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>

class CommandLine;
class Projects;
class RecordStore;

// The project a headless command works on: store KEY in the store of
// PENDREL_DOCUMENTS_DIR, and for most commands the environment of --env.
// The read functions take an already parsed line and give the usage error's
// exit code when the arguments are wrong.
struct ProjectTarget {
    std::int64_t key = -1;
    Environment environment = Environment::Dev;

    // KEY as the only positional argument.
    std::optional<int> readKey(const CommandLine &line);
    // KEY as the only positional argument, and --env dev|prod.
    std::optional<int> read(const CommandLine &line);
    // The positional argument at `index` as KEY.
    std::optional<int> readKeyAt(const CommandLine &line, qsizetype index);
    // --env as an Environment; anything else is a usage error with
    // environmentRefusal's message.
    std::optional<int> readEnvironment(const CommandLine &line);
    // The positional arguments ACTION KEY and the option --env dev|prod.
    std::optional<int> readAction(const CommandLine &line, const QString &action);

    // Sets the store up on the documents folder with the record layouts.
    static void prepareStore(RecordStore &store);
    // The project; throws Exception when no project has that key.
    QCoro::Task<ProjectPtr> findProject(RecordStore &store) const;
};

// One step of a command on one project: the catalogue to save through, the
// project stored under KEY, and the environment of --env.
using ProjectStep = QCoro::Task<int> (*)(const CommandLine &line, Projects &projects, ProjectPtr project,
                                         Environment environment);

// Reads the positional arguments ACTION KEY and the option --env dev|prod of
// an already parsed line (a usage error for anything else), opens the store
// in PENDREL_DOCUMENTS_DIR (LockedStore), finds the project and runs `step`
// on it. The store is closed again afterwards, leaving no lock behind. A
// failure of the step or of the store is reported on standard error (exit 1).
QCoro::Task<int> runOnProject(const CommandLine &line, QString action, ProjectStep step);

// One step of a command that only reads the project stored under KEY.
using ReadingStep = QCoro::Task<int> (*)(const CommandLine &line, ProjectPtr project, Environment environment);

// As runOnProject, but the project is read without the store's lock
// (UnlockedStore), so the step works beside a running window. The project is
// bound to no box and must not be saved.
QCoro::Task<int> runReadingProject(const CommandLine &line, QString action, ReadingStep step);
