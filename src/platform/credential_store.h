#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The operating system's credential store (login keychain / Secret Service).
// Each operation throws Exception with the store's own message on failure.
class CredentialStore {
public:
    // Begins the message of the Exception thrown when the desktop offers no
    // credential store at all (no Secret Service running), so the user can be
    // told so in words rather than by a bare failure.
    inline static const QString unavailableMessage =
        QStringLiteral("This desktop has no credential store (Secret Service), so Pendrel cannot keep a Google "
                       "sign-in. Start one (for example GNOME Keyring or KWallet) and restart Pendrel.");

    virtual ~CredentialStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};
