#pragma once

#include "services/http_service.h"

// Firebase Authentication (Identity Platform) of one Firebase project:
// switching it on and configuring its sign-in providers. Every operation
// fails as HttpService does; answers are not read. Copies are cheap.
class FirebaseAuthService {
public:
    // `admin` over <identity toolkit host>/admin/v2/projects, `plain` over
    // <identity toolkit host>/v2/projects.
    FirebaseAuthService(QString projectId, HttpService admin, HttpService plain);

    // A project that already has Identity Platform fails with an HttpException
    // whose body contains "Identity Platform has already been enabled for this project".
    QCoro::Task<void> initializeAuth() const;
    QCoro::Task<void> enableEmailPasswordAuth() const;
    // The secret goes into the request body only; it is never kept or logged.
    QCoro::Task<void> enableGoogleSignIn(QString clientId, QString clientSecret) const;
    QCoro::Task<void> enableAppleSignIn(QString clientId, QString keyId, QString teamId, QStringList bundleIds) const;

private:
    QString m_projectId;
    HttpService m_admin;
    HttpService m_plain;
};
