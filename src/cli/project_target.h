#pragma once

#include "models/project.h"

#include <QCoro/QCoroTask>
#include <QString>

class CommandLine;
class Projects;

// One step of a command on one project: the catalogue to save through, the
// project stored under KEY, and the environment ("dev" or "prod").
using ProjectStep = QCoro::Task<int> (*)(const CommandLine &line, Projects &projects, ProjectPtr project,
                                         QString environment);

// Reads the positional arguments ACTION KEY and the option --env dev|prod of
// an already parsed line (a usage error for anything else), opens the store
// in PENDREL_DOCUMENTS_DIR, finds the project and runs `step` on it. The
// store is closed again afterwards, leaving no lock behind. A failure of the
// step or of the store is reported on standard error (exit 1).
QCoro::Task<int> runOnProject(const CommandLine &line, QString action, ProjectStep step);
