#include "services/http_service.h"

#include "base/errors.h"
#include "services/network_access.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <stdexcept>

namespace {

using Json = HttpService::Json;

QNetworkReply *sendRequest(const QByteArray &method, const QUrl &url, const QString &token,
                           const std::optional<Json> &body, std::chrono::milliseconds timeLimit) {
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(timeLimit.count()));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    if (!body) {
        request.setRawHeader("Content-Type", "application/json");
        return networkAccess().get(request);
    }
    // A text body is declared with its charset.
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    return networkAccess().sendCustomRequest(request, method, QByteArray::fromStdString(body->dump()));
}

Json decodeObject(const QByteArray &bytes) {
    Json decoded = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    if (!decoded.is_object())
        throw TypeError(QStringLiteral("expected a JSON object, got %1").arg(QString::fromUtf8(decoded.type_name())));
    return decoded;
}

QCoro::Task<Json> exchange(QByteArray method, QUrl url, QString token, std::optional<Json> body,
                           std::chrono::milliseconds timeLimit) {
    ReplyPtr reply(sendRequest(method, url, token, body, timeLimit));
    co_await reply.get();
    // The transfer timeout is the only thing that aborts a request; Qt reports
    // it as a cancellation.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        throw std::runtime_error(QStringLiteral("No answer from %1 within %2 s")
                                     .arg(url.host(), QString::number(timeLimit.count() / 1000.0))
                                     .toStdString());
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray bytes = reply->readAll();
    if (status.isValid() && status.toInt() >= 400) throw HttpException(status.toInt(), QString::fromUtf8(bytes));
    if (reply->error() != QNetworkReply::NoError) throw std::runtime_error(reply->errorString().toStdString());
    co_return decodeObject(bytes);
}

QCoro::Task<Json> request(QString baseUrl, GoogleSignInService signIn, std::chrono::milliseconds timeLimit,
                          QByteArray method, QString path, std::optional<Json> body) {
    const QString token = co_await signIn.requireToken();
    const QUrl url(baseUrl + u'/' + path);
    if (!url.isValid()) throw FormatException(url.errorString());
    try {
        co_return co_await exchange(method, url, token, std::move(body), timeLimit);
    } catch (const HttpException &) {
        throw;
    } catch (const std::exception &error) {
        throw Exception(QStringLiteral("An unexpected error occurred: ") + errorText(error));
    }
}

} // namespace

HttpService::HttpService(QString baseUrl, GoogleSignInService signIn, std::chrono::milliseconds timeLimit)
    : m_baseUrl(std::move(baseUrl)), m_signIn(std::move(signIn)), m_timeLimit(timeLimit) {}

QCoro::Task<Json> HttpService::get(QString path) const {
    return request(m_baseUrl, m_signIn, m_timeLimit, "GET", std::move(path), std::nullopt);
}

QCoro::Task<Json> HttpService::post(QString path, Json body) const {
    return request(m_baseUrl, m_signIn, m_timeLimit, "POST", std::move(path), std::move(body));
}

QCoro::Task<Json> HttpService::patch(QString path, Json body) const {
    return request(m_baseUrl, m_signIn, m_timeLimit, "PATCH", std::move(path), std::move(body));
}
