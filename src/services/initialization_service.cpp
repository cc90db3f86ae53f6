#include "services/initialization_service.h"

#include "base/console.h"
#include "base/errors.h"
#include "models/model_definition_hive.h"
#include "models/project.h"
#include "models/record_layouts.h"
#include "store/record_store.h"

const QString InitializationService::requiredBox = QStringLiteral("projects");

QCoro::Task<std::vector<BoxRecovery>> InitializationService::initialize(RecordStore &store, QString documentsDir) {
    store.initialise(documentsDir);
    registerRecordLayouts(store);
    std::vector<BoxRecovery> recoveries;
    const std::shared_ptr<Box> projects = co_await store.openBox<Project>(requiredBox);
    if (projects->recovery()) recoveries.push_back(*projects->recovery());
    // The model library is one feature of one section: when its box cannot be
    // opened, the store remembers why and the library says so (ModelRepository).
    try {
        const std::shared_ptr<Box> models = co_await store.openBox<ModelDefinitionHive>(QStringLiteral("models"));
        if (models->recovery()) recoveries.push_back(*models->recovery());
    } catch (const std::exception &error) {
        printToConsole(QStringLiteral("The box \"models\" could not be opened; the model library is disabled: ") +
                       errorText(error));
    }
    co_return recoveries;
}
