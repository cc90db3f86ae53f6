#include "services/fcm_service.h"

#include "base/errors.h"
#include "services/network_access.h"
#include "services/resource_path.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <nlohmann/json.hpp>

namespace {

QCoro::Task<void> send(QString baseUrl, GoogleSignInService signIn, QString title, QString body,
                       QString deviceToken, QString projectId, FcmService::Log log) {
    log(QStringLiteral("\nSending FCM test message..."));
    try {
        const QString token = co_await signIn.requireToken();
        const nlohmann::ordered_json message = {
            {"validate_only", false},
            {"message",
             {{"notification", {{"title", title.toStdString()}, {"body", body.toStdString()}}},
              {"token", deviceToken.toStdString()}}}};
        QNetworkRequest request(QUrl(baseUrl + u'/' + ResourcePath::segment(projectId) + QStringLiteral("/messages:send")));
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        request.setRawHeader("Content-Type", "application/json");
        ReplyPtr reply(
            networkAccess().post(request, QByteArray::fromStdString(message.dump())));
        co_await reply.get();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QString answer = QString::fromUtf8(reply->readAll());
        if (!status.isValid()) throw Exception(reply->errorString());
        if (status.toInt() != 200)
            throw Exception(QStringLiteral("Failed to send FCM message. Status: %1, Body: %2").arg(status.toInt()).arg(answer));
        log(QStringLiteral("✅ FCM test message sent successfully"));
        log(QStringLiteral("Response: ") + answer);
    } catch (const std::exception &error) {
        log(QStringLiteral("❌ Error sending FCM test message: ") + errorText(error));
        throw;
    }
}

} // namespace

FcmService::FcmService(QString baseUrl, GoogleSignInService signIn)
    : m_baseUrl(std::move(baseUrl)), m_signIn(std::move(signIn)) {}

QCoro::Task<void> FcmService::sendTestMessage(QString title, QString body, QString deviceToken, QString projectId,
                                              QString /*environment*/, Log log) const {
    return send(m_baseUrl, m_signIn, std::move(title), std::move(body), std::move(deviceToken), std::move(projectId),
                std::move(log));
}
