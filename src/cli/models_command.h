#pragma once

#include <QStringList>

// `pendrel models list|add|remove|export`: a project's model library without
// a window, on the store in PENDREL_DOCUMENTS_DIR; KEY is the project's
// store key. The add checks are the add dialog's; export writes what
// "Generate Project" writes and replaces files only with --force.
int runModelsCommand(const QStringList &args);
