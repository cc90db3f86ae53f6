#pragma once

#include "models/model_definition.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <vector>

class Box;
class ModelDefinitionHive;
class ProjectModels;
class QObject;
class RecordStore;

// The model library over the box "models", which start-up opens; the
// repository only looks it up. It holds no state of its own, so any number of
// repositories over one store agree. The store must outlive it. Reads throw
// StateError when the box is not open, and Exception naming the box and how
// to look into it when its opening failed; writes throw the box's errors and
// then leave the box as it was.
class ModelRepository {
public:
    explicit ModelRepository(RecordStore &store) : m_store(store) {}

    static const QString boxName;

    // The project's definitions in store-key order.
    std::vector<ModelDefinition> getProjectModels(const QString &projectId) const;
    // The definitions of the project among `stored` (records of the box in key order).
    static std::vector<ModelDefinition> projectModels(const std::vector<std::shared_ptr<ModelDefinitionHive>> &stored,
                                                      const QString &projectId);
    // A live list of the project's definitions that follows every change of
    // the box; owned by the caller (parent), ends when deleted.
    ProjectModels *watchProjectModels(const QString &projectId, QObject *parent = nullptr) const;
    // Stores the definition under its id, replacing any record there.
    QCoro::Task<void> saveModel(ModelDefinition definition, QString projectId) const;
    QCoro::Task<void> deleteModel(QString id) const;
    // Whether the project has a definition with this name, ignoring case.
    bool modelNameExists(const QString &name, const QString &projectId) const;
    // A new definition from what the user typed, with a fresh id and the
    // default options, not yet stored. Throws InvalidModelError for an empty
    // name (after trimming) or one the project already has, FormatException
    // for text that is not JSON and TypeError for JSON that is not an object.
    ModelDefinition newDefinition(const QString &name, const QString &apiRoute, const QString &jsonText,
                                  const QString &projectId) const;

    std::shared_ptr<Box> box() const;

private:
    RecordStore &m_store;
};
