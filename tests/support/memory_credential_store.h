#pragma once

#include "platform/credential_store.h"

#include <QMap>

// An in-memory credential store. With `failing` set, every operation throws
// Exception("keychain unavailable"), like a locked or missing keychain; with
// `failingWrites`, only writes do.
class MemoryCredentialStore : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    QMap<QString, QString> entries;
    bool failing = false;
    bool failingWrites = false;
};
