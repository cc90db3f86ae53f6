#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class CredentialStore;
class PreferencesStore;

// The sign-in keys, kept in the operating system's credential store. Earlier
// releases kept them in the clear in the preferences store: a key missing
// from the credential store is looked up there, moved into the credential
// store and deleted from the preferences store. Non-owning; both stores must
// outlive every task started here. Failures of the credential store reach
// the caller as Exception.
class TokenStorage {
public:
    // Both keys hold the same access token: the API clients read the first,
    // the user state the second.
    inline static const QString apiTokenKey = QStringLiteral("google_access_token");
    inline static const QString userTokenKey = QStringLiteral("auth_token");

    TokenStorage(CredentialStore &credentials, PreferencesStore &preferences);

    QCoro::Task<std::optional<QString>> read(QString key) const;
    QCoro::Task<void> write(QString key, QString value) const;
    // Removes the key from both stores, so that no clear-text copy comes back
    // on the next read.
    QCoro::Task<void> remove(QString key) const;

private:
    CredentialStore *m_credentials;
    PreferencesStore *m_preferences;
};
