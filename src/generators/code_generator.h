#pragma once

#include "generators/utils/field.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// Turns one sample JSON document into the texts of the seven generated
// files. Built for one generation: the constructor parses the schema once
// (throwing FormatException for absurd nesting); each generate* call builds a
// fresh generator, so calls may come in any order and any number of times
// with the same result. Nothing is written anywhere; the texts are only
// returned.
class CodeGenerator {
public:
    CodeGenerator(QString modelName, nlohmann::ordered_json jsonSchema, bool useFreezed,
                  std::optional<QString> apiRoute, bool usePagination);

    // Why `name` cannot be the model's name, or nothing when it can. It
    // becomes a class in every generated file and part of their texts and
    // file names, so it must be ASCII letters, digits and underscores,
    // starting with a letter, neither reserved nor a built-in identifier of
    // Dart, and without an underscore at its end or two in a row (the naming
    // rules cannot split those). For the command line and the generator screen.
    static std::optional<QString> validateModelName(const QString &name);

    QString generateModel() const;       // "Model"
    QString generateRepository() const;  // "Repository"; empty without an API route
    QString generateProviders() const;   // "Providers"
    QString generateHttpService() const; // "HTTP Service"; the same for every model
    QString generateApiTypes() const;    // "API Types"; the same for every model
    QString generateForm() const;        // "Form Widget"
    QString generateList() const;        // "List Widget"

    const QString &modelName() const { return m_modelName; }
    const nlohmann::ordered_json &jsonSchema() const { return m_jsonSchema; }
    // Hands the sample document back without copying it, for a caller done
    // with the generator (a saved definition keeps it). The generate* calls
    // need only the parsed schema, so they still work afterwards.
    nlohmann::ordered_json takeJsonSchema() && { return std::move(m_jsonSchema); }
    bool useFreezed() const { return m_useFreezed; }
    const std::optional<QString> &apiRoute() const { return m_apiRoute; }
    bool usePagination() const { return m_usePagination; }
    const Schema &schema() const { return m_schema; }

private:
    QString m_modelName;
    nlohmann::ordered_json m_jsonSchema;
    bool m_useFreezed;
    std::optional<QString> m_apiRoute;
    bool m_usePagination;
    const Schema m_schema;
};
