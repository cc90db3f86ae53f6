#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class ModelDefinitionHive;

// One model definition of the code generator as the screens use it: a named
// sample document with its generation settings. A plain value; the stored
// form is ModelDefinitionHive, which adds the owning project's id.
struct ModelDefinition {
    QString id; // the store key: local creation time, ISO-8601 with microseconds
    QString name;
    std::optional<QString> apiRoute;                                      // none when left empty
    nlohmann::ordered_json jsonSchema = nlohmann::ordered_json::object(); // always a JSON object
    bool useFreezed = false;
    bool usePagination = false;
    QStringList generatedFiles; // from "model", "repository", "providers", "http_service", "form", "list"

    // A new id from the current local time, e.g. 2024-05-01T10:20:30.123456.
    static QString newId();

    // The stored record of this definition for the given project, and back
    // (dropping the project id).
    std::shared_ptr<ModelDefinitionHive> toHive(const QString &projectId) const;
    static ModelDefinition fromHive(const ModelDefinitionHive &hive);

    friend bool operator==(const ModelDefinition &, const ModelDefinition &) = default;
};
