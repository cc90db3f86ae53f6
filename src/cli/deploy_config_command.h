#pragma once

#include <QStringList>

// `pendrel deploy-config KEY --env dev|prod [--set NAME=VALUE]...`: prints
// the stored deployment settings of a project's environment as one JSON
// object; with --set (environment-file names such as SCHEME or KEY_ID)
// changes those fields, saves the record and prints it. Unknown names are
// refused before anything is stored. Returns the exit code.
int runDeployConfigCommand(const QStringList &args);
