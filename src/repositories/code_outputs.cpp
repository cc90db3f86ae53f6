/*
 * Maps each generated output to its kind, generator method and file path through one static table.
 * The other functions walk that table, so its row order decides the order of kinds and generated
 * texts.
 */
#include "repositories/code_outputs.h"

#include "generators/code_generator.h"
#include "generators/utils/string_utils.h"

using namespace Qt::Literals::StringLiterals;

// Every per-model file sits beside the model in models/, which the imports
// of the generated files require ("./user.dart", "../services/...").
const std::vector<CodeOutput> &CodeOutputs::all() {
    // Built on first use and kept for the whole run, so the pointers byDisplayName() hands out
    // stay valid. A pattern without %S gives one path for all models.
    static const std::vector<CodeOutput> outputs = {
        {u"Model"_s, u"model"_s, &CodeGenerator::generateModel, u"models/%S.dart"_s},
        {u"Repository"_s, u"repository"_s, &CodeGenerator::generateRepository, u"models/%S_repository.dart"_s},
        {u"Providers"_s, u"providers"_s, &CodeGenerator::generateProviders, u"models/%S_providers.dart"_s},
        {u"HTTP Service"_s, u"http_service"_s, &CodeGenerator::generateHttpService, u"services/http_service.dart"_s},
        {u"API Types"_s, u"http_service"_s, &CodeGenerator::generateApiTypes, u"models/paginated_response.dart"_s},
        {u"Form Widget"_s, u"form"_s, &CodeGenerator::generateForm, u"models/%S_form.dart"_s},
        {u"List Widget"_s, u"list"_s, &CodeGenerator::generateList, u"models/%S_list.dart"_s},
    };
    return outputs;
}

QStringList CodeOutputs::allKinds() {
    QStringList kinds;
    // Two rows share "http_service", so the seven rows yield six kinds.
    for (const CodeOutput &output : all())
        if (!kinds.contains(output.kind)) kinds << output.kind;
    return kinds;
}

std::vector<GeneratedOutput> CodeOutputs::generate(const CodeGenerator &generator, const QStringList &kinds) {
    // Walks the table, not the argument: the order of kinds does not matter, a repeated kind
    // generates nothing twice, and an unknown one is ignored.
    std::vector<GeneratedOutput> generated;
    for (const CodeOutput &output : all())
        if (kinds.contains(output.kind)) generated.push_back({output.displayName, (generator.*output.generate)()});
    return generated;
}

QString CodeOutputs::path(const CodeOutput &output, const QString &modelName) {
    // Copied because replace() edits in place. With the snake case user_profile,
    // "models/%S_form.dart" becomes "models/user_profile_form.dart".
    QString path = output.pathPattern;
    return path.replace(u"%S"_s, StringUtils::snakeCase(modelName));
}

QString CodeOutputs::fileName(const CodeOutput &output, const QString &modelName) {
    return path(output, modelName).section(u'/', -1);
}

// The match is exact and case-sensitive; an unknown name gives null.
const CodeOutput *CodeOutputs::byDisplayName(const QString &displayName) {
    for (const CodeOutput &output : all())
        if (output.displayName == displayName) return &output;
    return nullptr;
}
