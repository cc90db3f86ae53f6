#pragma once

#include "base/http_limits.h"
#include "models/environment.h"
#include "services/google_sign_in_service.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

// Sends one push notification to one device through the FCM HTTP v1 API,
// with the stored access token as bearer. Copies are cheap.
class FcmService {
public:
    using Log = std::function<void(const QString &)>;

    // baseUrl: the FCM base up to and including /v1/projects. The request
    // runs under `limits` (the application passes Settings::http).
    FcmService(QString baseUrl, GoogleSignInService signIn, HttpLimits limits);

    // Logs progress through `log`; only a 200 answer counts as sent. Throws
    // Exception("No access token available") before sending when signed out,
    // Exception("Failed to send FCM message. Status: <s>, Body: <body>") for
    // any other status, and transport failures and the limits' failures (see
    // HttpExchange) as Exception(their text).
    // `environment` is accepted for the callers' sake and not used.
    QCoro::Task<void> sendTestMessage(QString title, QString body, QString deviceToken, QString projectId,
                                      Environment environment, Log log) const;

private:
    QString m_baseUrl;
    GoogleSignInService m_signIn;
    HttpLimits m_limits;
};
