/*
 * Posts one test notification to FCM and reports its progress through a log callback.
 * sendTestMessage only passes its arguments and the service's settings to the free coroutine send,
 * which fetches the token, builds the JSON, posts it and sorts the answer. A failure is logged and
 * then rethrown to the caller.
 */
#include "services/fcm_service.h"

#include "base/errors.h"
#include "services/http_exchange.h"
#include "services/resource_path.h"

#include <QUrl>
#include <nlohmann/json.hpp>

namespace {

// Takes everything by value, so the coroutine does not depend on the FcmService still existing
// when the answer arrives.
QCoro::Task<void> send(QString baseUrl, GoogleSignInService signIn, HttpLimits limits, QString title, QString body,
                       QString deviceToken, QString projectId, FcmService::Log log) {
    log(QStringLiteral("\nSending FCM test message..."));
    try {
        const QString token = co_await signIn.requireToken();
        // With validate_only false, FCM delivers the message instead of only checking it.
        const nlohmann::ordered_json message = {
            {"validate_only", false},
            {"message",
             {{"notification", {{"title", title.toStdString()}, {"body", body.toStdString()}}},
              {"token", deviceToken.toStdString()}}}};
        QNetworkRequest request(
            QUrl(baseUrl + u'/' + ResourcePath::segment(projectId) + QStringLiteral("/messages:send")));
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        request.setRawHeader("Content-Type", "application/json");
        const HttpExchange::Answer reply =
            co_await HttpExchange::send(request, "POST", QByteArray::fromStdString(message.dump()), limits);
        const QString answer = QString::fromUtf8(reply.body);
        // Has to precede the comparisons below, which dereference the status.
        if (!reply.status) throw Exception(reply.failure);
        // A refused token ends the session, which the caller tells apart by this type.
        if (*reply.status == 401) throw HttpException(401, answer);
        // The body is inserted last, so a "%1" inside it is not taken for a placeholder.
        if (*reply.status != 200)
            throw Exception(
                QStringLiteral("Failed to send FCM message. Status: %1, Body: %2").arg(*reply.status).arg(answer));
        log(QStringLiteral("✅ FCM test message sent successfully"));
        log(QStringLiteral("Response: ") + answer);
    } catch (const std::exception &error) {
        log(QStringLiteral("❌ Error sending FCM test message: ") + errorText(error));
        throw;
    }
}

} // namespace

FcmService::FcmService(QString baseUrl, GoogleSignInService signIn, HttpLimits limits)
    : m_baseUrl(std::move(baseUrl)), m_signIn(std::move(signIn)), m_limits(limits) {}

QCoro::Task<void> FcmService::sendTestMessage(QString title, QString body, QString deviceToken, QString projectId,
                                              Environment /*environment*/, Log log) const {
    return send(m_baseUrl, m_signIn, m_limits, std::move(title), std::move(body), std::move(deviceToken),
                std::move(projectId), std::move(log));
}
