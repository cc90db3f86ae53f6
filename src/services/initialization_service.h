#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class RecordStore;

// Prepares the record store before the first screen: the store on the
// documents folder itself, the six record layouts, then the boxes `projects`
// and `models` (the deployment box opens on first use). Throws the store's
// error when a box cannot be opened; the boxes opened so far are closed again.
class InitializationService {
public:
    static QCoro::Task<void> initialize(RecordStore &store, QString documentsDir);
};
