/*
 * Reads and writes model definitions as records of the "models" box, converting between
 * ModelDefinition and its stored form. Every access goes through box(), so an opening failure is
 * reported the same way for reads and writes. newDefinition() only validates and fills in a
 * definition; it reaches the box when the caller passes it to saveModel().
 */
#include "repositories/model_repository.h"

#include "generators/utils/json_schema_parser.h"
#include "models/model_definition_hive.h"
#include "repositories/invalid_model_error.h"
#include "base/errors.h"
#include "repositories/project_models.h"
#include "store/box.h"
#include "store/record_store.h"

const QString ModelRepository::boxName = QStringLiteral("models");

std::shared_ptr<Box> ModelRepository::box() const {
    // Opening failures are looked up first, so the user gets the recorded cause instead of the
    // plain error for a box that is not open.
    if (const auto failure = m_store.openingFailures().find(boxName); failure != m_store.openingFailures().end())
        throw Exception(QStringLiteral("The model library cannot be read: the box \"%1\" in %2 could not be opened "
                                       "(%3). Run \"pendrel store check %1\" to see which record fails.")
                            .arg(boxName, m_store.root(), failure->second));
    return m_store.box<ModelDefinitionHive>(boxName);
}

std::vector<ModelDefinition> ModelRepository::getProjectModels(const QString &projectId) const {
    return projectModels(box()->valuesAs<ModelDefinitionHive>(), projectId);
}

std::vector<ModelDefinition>
ModelRepository::projectModels(const std::vector<std::shared_ptr<ModelDefinitionHive>> &stored,
                               const QString &projectId) {
    std::vector<ModelDefinition> models;
    // The box holds the models of all projects, so each record is filtered by project; the input
    // order is kept.
    for (const auto &hive : stored)
        if (hive->projectId == projectId) models.push_back(ModelDefinition::fromHive(*hive));
    return models;
}

ProjectModels *ModelRepository::watchProjectModels(const QString &projectId, QObject *parent) const {
    return new ProjectModels(m_store, projectId, parent);
}

QCoro::Task<void> ModelRepository::saveModel(ModelDefinition definition, QString projectId) const {
    // The shared pointer lives in the coroutine frame and keeps the box alive until the write has
    // finished.
    const std::shared_ptr<Box> models = box();
    co_await models->put(StoreKey(definition.id), definition.toHive(projectId));
}

QCoro::Task<void> ModelRepository::deleteModel(QString id) const {
    const std::shared_ptr<Box> models = box();
    co_await models->remove(StoreKey(id));
}

bool ModelRepository::modelNameExists(const QString &name, const QString &projectId) const {
    // Both sides are lowered, so "User" clashes with "user", but only within the same project.
    const QString wanted = name.toLower();
    for (const auto &hive : box()->valuesAs<ModelDefinitionHive>())
        if (hive->projectId == projectId && hive->name.toLower() == wanted) return true;
    return false;
}

ModelDefinition ModelRepository::newDefinition(const QString &name, const QString &apiRoute, const QString &jsonText,
                                               const QString &projectId) const {
    ModelDefinition definition;
    // Trimmed before the checks, so "  User " is compared and kept as "User", and a name of spaces
    // counts as empty.
    definition.name = name.trimmed();
    if (definition.name.isEmpty()) throw InvalidModelError(QStringLiteral("Model name is required"));
    if (modelNameExists(definition.name, projectId))
        throw InvalidModelError(QStringLiteral("A model with this name already exists"));
    // Decoded after the name checks, so a bad name is reported ahead of bad JSON.
    definition.jsonSchema = JsonSchemaParser::decode(jsonText.toStdString());
    definition.id = ModelDefinition::newId();
    if (!apiRoute.isEmpty()) definition.apiRoute = apiRoute;
    // Valid JSON can still be the wrong shape: the text [1, 2] decodes but is refused here.
    if (!definition.jsonSchema.is_object())
        throw TypeError(QStringLiteral("The sample document must be a JSON object"));
    definition.useFreezed = true;
    definition.usePagination = true;
    // The kind "http_service" is not among the defaults, so a new definition starts without the
    // HTTP service and API types.
    definition.generatedFiles = {"model", "repository", "providers", "form", "list"};
    return definition;
}
