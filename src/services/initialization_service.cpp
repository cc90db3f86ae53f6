#include "services/initialization_service.h"

#include "models/model_definition_hive.h"
#include "models/project.h"
#include "models/record_layouts.h"
#include "store/record_store.h"

QCoro::Task<std::vector<BoxRecovery>> InitializationService::initialize(RecordStore &store, QString documentsDir) {
    store.initialise(documentsDir);
    registerRecordLayouts(store);
    std::vector<BoxRecovery> recoveries;
    std::exception_ptr failure;
    try {
        const std::shared_ptr<Box> projects = co_await store.openBox<Project>(QStringLiteral("projects"));
        const std::shared_ptr<Box> models = co_await store.openBox<ModelDefinitionHive>(QStringLiteral("models"));
        for (const Box *box : {projects.get(), models.get()})
            if (box->recovery()) recoveries.push_back(*box->recovery());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Leave no lock behind for a box that did open: the process is about to stop.
        co_await store.closeAll();
        std::rethrow_exception(failure);
    }
    co_return recoveries;
}
