#pragma once

#include "platform/credential_store.h"

// The operating system's credential store through QtKeychain: the login
// keychain on macOS, the Secret Service on Linux. Entries are kept under the
// service name given (one entry per key). Never falls back to a clear-text file.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("Pendrel"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QString m_service;
};
