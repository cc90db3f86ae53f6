/*
 * Reads ask the credential store first and fall back to the preferences store, moving what they
 * find there. Writes go to the credential store alone, and removals clear both.
 */
#include "platform/token_storage.h"

#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "base/console.h"
#include "base/errors.h"

namespace {

QCoro::Task<std::optional<QString>> readKey(CredentialStore *credentials, PreferencesStore *preferences, QString key) {
    // An exception here leaves the coroutine, so the old copy is consulted only when the key is
    // truly absent.
    std::optional<QString> value = co_await credentials->read(key);
    if (value) co_return value;
    std::optional<QString> legacy = preferences->value(key);
    if (!legacy) co_return std::nullopt;
    try {
        // Write before remove: if the write throws, the old copy has not been touched.
        co_await credentials->write(key, *legacy);
        preferences->remove(key);
    } catch (const std::exception &error) {
        // The old copy stays where it is and is still used; the move is tried again next time.
        printToConsole(QStringLiteral("Could not move %1 into the credential store: %2").arg(key, errorText(error)));
    }
    co_return legacy;
}

QCoro::Task<void> removeKey(CredentialStore *credentials, PreferencesStore *preferences, QString key) {
    // The clear-text copy goes first, so it is gone even when the credential store then throws.
    preferences->remove(key);
    co_await credentials->remove(key);
}

} // namespace

TokenStorage::TokenStorage(CredentialStore &credentials, PreferencesStore &preferences)
    : m_credentials(&credentials), m_preferences(&preferences) {}

QCoro::Task<std::optional<QString>> TokenStorage::read(QString key) const {
    // The helper coroutine receives the pointers by value, so its task does not depend on this
    // TokenStorage staying alive.
    return readKey(m_credentials, m_preferences, std::move(key));
}

QCoro::Task<void> TokenStorage::write(QString key, QString value) const {
    return m_credentials->write(std::move(key), std::move(value));
}

QCoro::Task<void> TokenStorage::remove(QString key) const {
    return removeKey(m_credentials, m_preferences, std::move(key));
}
