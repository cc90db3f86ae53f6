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
// the store's error when a box cannot be opened; the boxes opened so far are
// closed again.
class InitializationService {
public:
    static QCoro::Task<std::vector<BoxRecovery>> initialize(RecordStore &store, QString documentsDir);
};
