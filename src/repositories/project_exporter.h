#pragma once

#include "models/model_definition.h"

#include <QString>
#include <QStringList>
#include <vector>

// Writes a project's model library as source files into a folder: for each
// definition the outputs chosen at its last generation, with its own Freezed
// and Pagination options, under the paths of CodeOutputs (the HTTP service
// and API types once for all). Plan first, then check, then write, so that a
// bad definition writes nothing and no file is replaced without the caller
// having seen existingFiles().
class ProjectExporter {
public:
    struct File {
        QString path; // relative to the folder, with "/" separators
        QString text;
    };
    struct Plan {
        std::vector<File> files;
        QStringList skipped; // outputs left out, e.g. "User: Repository (no API route)"
    };

    // Generates every file in memory. Throws Exception naming the model for a
    // name that cannot be a file name, for two models that would write the
    // same file, and for a generator failure.
    static Plan plan(const std::vector<ModelDefinition> &models);
    // The planned paths that already exist in dir.
    static QStringList existingFiles(const QString &dir, const Plan &plan);
    // Writes every planned file (creating folders; each file is replaced
    // whole or not at all) and returns the paths written. Throws Exception
    // at the first failure; the files written before it stay.
    static QStringList write(const QString &dir, const Plan &plan);
};
