#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The operating system's credential store (login keychain / Secret Service).
// Each operation throws Exception with the store's own message on failure.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};
