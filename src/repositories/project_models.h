#pragma once

#include "models/model_definition.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <vector>

class Box;
class ModelRepository;
class RecordStore;

// The live list of one project's model definitions: read at once, then read
// again after every put or delete in the box "models" (of any project), so
// each watcher sees every change made by anyone. State: data or error (the box
// could not be read); changed() fires on every new list and on failure.
// retry() reads afresh and connects to the box again.
class ProjectModels : public QObject {
    Q_OBJECT
public:
    ProjectModels(RecordStore &store, QString projectId, QObject *parent = nullptr);

    const QString &projectId() const { return m_projectId; }
    const std::vector<ModelDefinition> &models() const { return m_models; }
    // The failure of the last read, or null.
    std::exception_ptr error() const { return m_error; }
    bool hasError() const { return m_error != nullptr; }
    // The definition with that id, or null.
    const ModelDefinition *find(const QString &id) const;

    void retry();

signals:
    void changed();

private:
    void refresh();

    RecordStore &m_store;
    QString m_projectId;
    QPointer<Box> m_box;
    std::vector<ModelDefinition> m_models;
    std::exception_ptr m_error;
};
