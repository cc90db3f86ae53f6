#pragma once

#include "store/box.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <vector>

class RecordStore;

// Prepares the record store before the first screen: the store on the
// documents folder itself, the six record layouts, then the boxes `projects`
// and `models` (the deployment box opens on first use). Returns what the
// openings salvaged from damaged box files, for the user to be told. Throws
// the store's error when requiredBox cannot be opened. A `models` box that
// cannot be opened stops nothing: the store keeps the reason, and only the
// model library, which alone uses it, is disabled.
class InitializationService {
public:
    // The box without which Pendrel cannot start: the project catalogue.
    static const QString requiredBox;

    static QCoro::Task<std::vector<BoxRecovery>> initialize(RecordStore &store, QString documentsDir);
};
