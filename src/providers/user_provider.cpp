/*
 * Tracks the sign-in state by reading, writing and removing tokens through TokenStorage. Every
 * state change passes through setState(), which raises m_generation so that build() can tell
 * whether its result is still current.
 */
#include "providers/user_provider.h"

#include "base/errors.h"

#include <QPointer>

UserNotifier::UserNotifier(CredentialStore &credentials, PreferencesStore &preferences, QObject *parent)
    : QObject(parent), m_storage(credentials, preferences) {}

QCoro::Task<void> UserNotifier::build() {
    QPointer<UserNotifier> self(this);
    // A local copy, because the notifier may be deleted while the read is suspended.
    const TokenStorage storage = m_storage;
    setState(Status::Loading, User{});
    // Taken after setState() has raised it: a first build() holds 1, and a setToken() finishing
    // meanwhile makes it 2, so the late read is dropped.
    const quint64 generation = m_generation;
    try {
        std::optional<QString> token = co_await storage.read(tokenKey);
        if (self && self->m_generation == generation) self->setState(Status::Data, User{token});
    } catch (const std::exception &error) {
        if (self && self->m_generation == generation) self->setState(Status::Error, User{}, errorText(error));
    }
}

QCoro::Task<void> UserNotifier::setToken(QString token) {
    QPointer<UserNotifier> self(this);
    const TokenStorage storage = m_storage;
    co_await storage.write(tokenKey, token);
    if (self) self->setState(Status::Data, User{token});
}

QCoro::Task<void> UserNotifier::clearToken() {
    QPointer<UserNotifier> self(this);
    const TokenStorage storage = m_storage;
    std::exception_ptr failure;
    // Each key is tried even when the other fails, so no copy is left behind needlessly.
    for (const QString &key : {TokenStorage::userTokenKey, TokenStorage::apiTokenKey}) {
        try {
            co_await storage.remove(key);
        } catch (...) {
            // If both removals fail, the second exception is the one rethrown.
            failure = std::current_exception();
        }
    }
    if (self) self->setState(Status::Data, User{});
    if (failure) std::rethrow_exception(failure);
}

void UserNotifier::setState(Status status, User user, QString error) {
    m_status = status;
    m_user = std::move(user);
    m_error = std::move(error);
    ++m_generation;
    emit changed();
}
