#include "services/initialization_service.h"

#include "models/model_definition_hive.h"
#include "models/project.h"
#include "models/record_layouts.h"
#include "store/record_store.h"

QCoro::Task<void> InitializationService::initialize(RecordStore &store, QString documentsDir) {
    store.initialise(documentsDir);
    registerRecordLayouts(store);
    std::exception_ptr failure;
    try {
        co_await store.openBox<Project>(QStringLiteral("projects"));
        co_await store.openBox<ModelDefinitionHive>(QStringLiteral("models"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Leave no lock behind for a box that did open: the process is about to stop.
        co_await store.closeAll();
        std::rethrow_exception(failure);
    }
}
