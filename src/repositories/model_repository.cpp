#include "repositories/model_repository.h"

#include "models/model_definition_hive.h"
#include "repositories/project_models.h"
#include "store/box.h"
#include "store/record_store.h"

const QString ModelRepository::boxName = QStringLiteral("models");

std::shared_ptr<Box> ModelRepository::box() const { return m_store.box<ModelDefinitionHive>(boxName); }

std::vector<ModelDefinition> ModelRepository::getProjectModels(const QString &projectId) const {
    std::vector<ModelDefinition> models;
    for (const auto &hive : box()->valuesAs<ModelDefinitionHive>())
        if (hive->projectId == projectId) models.push_back(ModelDefinition::fromHive(*hive));
    return models;
}

ProjectModels *ModelRepository::watchProjectModels(const QString &projectId, QObject *parent) const {
    return new ProjectModels(m_store, projectId, parent);
}

QCoro::Task<void> ModelRepository::saveModel(ModelDefinition definition, QString projectId) const {
    const std::shared_ptr<Box> models = box();
    co_await models->put(StoreKey(definition.id), definition.toHive(projectId));
}

QCoro::Task<void> ModelRepository::deleteModel(QString id) const {
    const std::shared_ptr<Box> models = box();
    co_await models->remove(StoreKey(id));
}

bool ModelRepository::modelNameExists(const QString &name, const QString &projectId) const {
    const QString wanted = name.toLower();
    for (const auto &hive : box()->valuesAs<ModelDefinitionHive>())
        if (hive->projectId == projectId && hive->name.toLower() == wanted) return true;
    return false;
}
