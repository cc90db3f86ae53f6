/*
 * Turns model definitions into source files in two stages. plan() validates names, generates all
 * texts in memory and settles path clashes, so its errors come before the disk is touched.
 * existingFiles() and write() then take that plan and resolve its relative paths against the same
 * target folder.
 */
#include "repositories/project_exporter.h"

#include "base/errors.h"
#include "base/saved_file.h"
#include "generators/code_generator.h"
#include "generators/utils/string_utils.h"
#include "repositories/code_outputs.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// The name must be one the generators accept, and its snake case becomes part
// of a file name: it must stay inside the chosen folder and be an ordinary name.
void checkFileName(const ModelDefinition &model) {
    // Checked first, so snakeCase() only sees names the generators accept.
    if (const std::optional<QString> problem = CodeGenerator::validateModelName(model.name)) throw Exception(*problem);
    const QString snake = StringUtils::snakeCase(model.name);
    if (snake.isEmpty() || snake.startsWith(u'.') || snake.contains(u'/') || snake.contains(u'\\') ||
        snake.contains(QChar(0)))
        throw Exception(u"The model name \""_s + model.name + u"\" cannot be used as a file name"_s);
}

} // namespace

ProjectExporter::Plan ProjectExporter::plan(const std::vector<ModelDefinition> &models) {
    Plan plan;
    // Remembers the first model to claim each path, so that a clash can name both models.
    QHash<QString, QString> writer; // path -> model that writes it
    for (const ModelDefinition &model : models) {
        checkFileName(model);
        std::vector<GeneratedOutput> generated;
        try {
            const CodeGenerator generator(model.name, model.jsonSchema, model.useFreezed, model.apiRoute,
                                          model.usePagination);
            generated = CodeOutputs::generate(generator, model.generatedFiles);
        } catch (const std::exception &error) {
            // Generator errors do not say which model caused them, so the name is put in front.
            throw Exception(model.name + u": "_s + errorText(error));
        }
        for (const GeneratedOutput &output : generated) {
            // The lookup cannot give null, since generate() takes its display names from the same
            // table.
            const CodeOutput &kind = *CodeOutputs::byDisplayName(output.displayName);
            const QString path = CodeOutputs::path(kind, model.name);
            // An empty text means the output does not apply. It is skipped before its path is
            // claimed, so it can neither clash nor create an empty file.
            if (output.text.isEmpty()) {
                plan.skipped << model.name + u": "_s + output.displayName + u" (no API route)"_s;
                continue;
            }
            if (writer.contains(path)) {
                // With two models that both chose "http_service", the first adds
                // services/http_service.dart and the second passes over it. A path that contains
                // the model name is a clash instead, as when two names have the same snake case.
                if (kind.shared()) continue; // the same text for every model
                throw Exception(u"The models \""_s + writer[path] + u"\" and \""_s + model.name +
                                u"\" would both write "_s + path);
            }
            writer.insert(path, model.name);
            plan.files.push_back({path, output.text});
        }
    }
    return plan;
}

QStringList ProjectExporter::existingFiles(const QString &dir, const Plan &plan) {
    QStringList existing;
    for (const File &file : plan.files)
        if (QFileInfo::exists(QDir(dir).filePath(file.path))) existing << file.path;
    return existing;
}

QStringList ProjectExporter::write(const QString &dir, const Plan &plan) {
    QStringList written;
    for (const File &file : plan.files) {
        const QString target = QDir(dir).filePath(file.path);
        // Creates missing parents such as models/ and also succeeds when the folder already
        // exists.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw Exception(u"Cannot create the folder of "_s + target);
        SavedFile::write(target, file.text.toUtf8());
        // Added only after the write returned, so the list holds finished files only.
        written << file.path;
    }
    return written;
}
