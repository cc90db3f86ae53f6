#pragma once

#include "models/project.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>

class CommandLine;
class RecordStore;

// What `pendrel deploy` and `pendrel deploy-config` work on: the project with
// store key KEY (the first positional argument) and the environment of --env,
// in the store of PENDREL_DOCUMENTS_DIR.
struct DeploymentTarget {
    std::int64_t key = -1;
    QString environment;

    // Reads KEY and --env; the usage error's exit code when they are wrong.
    std::optional<int> read(const CommandLine &line);
    // Sets the store up on the documents folder with the record layouts.
    static void prepareStore(RecordStore &store);
    // The project; throws Exception when no project has that key.
    QCoro::Task<ProjectPtr> findProject(RecordStore &store) const;
};
