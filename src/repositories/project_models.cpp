/*
 * Mirrors one project's definitions from the shared box. retry() finds the box and subscribes to
 * its changes, and each change runs refresh(), which rereads the list and emits changed().
 */
#include "repositories/project_models.h"

#include "repositories/model_repository.h"
#include "store/box.h"

ProjectModels::ProjectModels(RecordStore &store, QString projectId, QObject *parent)
    : QObject(parent), m_store(store), m_projectId(std::move(projectId)) {
    retry();
}

const ModelDefinition *ProjectModels::find(const QString &id) const {
    // The pointer refers into m_models, so it is invalid after the next refresh() or failed
    // retry().
    for (const ModelDefinition &model : m_models)
        if (model.id == id) return &model;
    return nullptr;
}

void ProjectModels::retry() {
    // Without this, retrying on the same box would connect twice and refresh twice per change.
    if (m_box) disconnect(m_box, nullptr, this, nullptr);
    m_box = nullptr;
    try {
        const std::shared_ptr<Box> box = ModelRepository(m_store).box();
        m_box = box.get();
        connect(box.get(), &Box::changed, this, &ProjectModels::refresh);
    } catch (...) {
        m_models.clear();
        m_error = std::current_exception();
        emit changed();
        return;
    }
    refresh();
}

void ProjectModels::refresh() {
    try {
        m_models = ModelRepository(m_store).getProjectModels(m_projectId);
        m_error = nullptr;
    } catch (...) {
        // The previous models stay available beside the error.
        m_error = std::current_exception();
    }
    emit changed();
}
