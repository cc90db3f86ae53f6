#pragma once

#include "models/user.h"
#include "platform/token_storage.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

// The state of the signed-in user, which the views watch through changed().
// The token lives under `auth_token` in the credential store (moved there
// from the preferences store on first read); the API clients keep their copy
// under `google_access_token`, which signing out removes too. One instance for the run; call
// build() once after construction. The stores must outlive the notifier.
class UserNotifier : public QObject {
    Q_OBJECT

public:
    inline static const QString &tokenKey = TokenStorage::userTokenKey;
    enum class Status { Loading, Error, Data };

    UserNotifier(CredentialStore &credentials, PreferencesStore &preferences, QObject *parent = nullptr);

    Status status() const { return m_status; }
    // Meaningful in the Data state; signed out otherwise.
    const User &user() const { return m_user; }
    // The read failure's text in the Error state.
    const QString &error() const { return m_error; }
    bool isSignedIn() const { return m_status == Status::Data && m_user.isSignedIn(); }

    // Reads `auth_token`: Loading, then Data (with or without a token) or Error.
    QCoro::Task<void> build();
    // Stores the token, then signs the user in. Store failures are thrown and
    // leave the state unchanged.
    QCoro::Task<void> setToken(QString token);
    // Signs the user out: removes every stored copy of the token (both keys,
    // from the credential store and from the preferences store), then sets the
    // signed-out state. A store failure is thrown after that state is set.
    QCoro::Task<void> clearToken();

signals:
    void changed();

private:
    void setState(Status status, User user, QString error = {});

    TokenStorage m_storage;
    Status m_status = Status::Loading;
    User m_user;
    QString m_error;
    // Bumped by every change, so a slow build() does not overwrite a newer token.
    quint64 m_generation = 0;
};
