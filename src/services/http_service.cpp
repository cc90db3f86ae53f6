/*
 * Each public method passes its verb, path and body, with copies of the members, to one shared
 * coroutine. That coroutine gets the token, builds and checks the URL and awaits the exchange,
 * which sends the request and turns the answer into an error or a decoded object. Token and URL
 * failures leave unwrapped; failures of the exchange are wrapped, apart from HttpException.
 */
#include "services/http_service.h"

#include "base/errors.h"
#include "services/http_exchange.h"

#include <QUrl>
#include <stdexcept>

namespace {

using Json = HttpService::Json;

Json decodeObject(const QByteArray &bytes) {
    Json decoded = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    // An empty or malformed body has already made parse throw; valid JSON such as [1] gets this
    // far and is refused here.
    if (!decoded.is_object())
        throw TypeError(QStringLiteral("expected a JSON object, got %1").arg(QString::fromUtf8(decoded.type_name())));
    return decoded;
}

QCoro::Task<Json> exchange(QByteArray method, QUrl url, QString token, std::optional<Json> body, HttpLimits limits) {
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    // A text body is declared with its charset.
    request.setRawHeader("Content-Type", body ? "application/json; charset=utf-8" : "application/json");
    std::optional<QByteArray> bytes;
    // dump throws on text that is not valid UTF-8, so such a body fails before anything is sent.
    if (body) bytes = QByteArray::fromStdString(body->dump());
    const HttpExchange::Answer answer = co_await HttpExchange::send(request, method, bytes, limits);
    // The status is judged first, so a 404 that also carries a failure text is reported with its
    // status and body.
    if (answer.status && *answer.status >= 400) throw HttpException(*answer.status, QString::fromUtf8(answer.body));
    if (!answer.failure.isEmpty()) throw std::runtime_error(answer.failure.toStdString());
    co_return decodeObject(answer.body);
}

QCoro::Task<Json> request(QString baseUrl, GoogleSignInService signIn, HttpLimits limits, QByteArray method,
                          QString path, std::optional<Json> body) {
    const QString token = co_await signIn.requireToken();
    const QUrl url(baseUrl + u'/' + path);
    if (!url.isValid()) throw FormatException(url.errorString());
    try {
        co_return co_await exchange(method, url, token, std::move(body), limits);
    } catch (const HttpException &) {
        // This handler comes first so that the status and body reach the caller unwrapped.
        throw;
    } catch (const std::exception &error) {
        throw Exception(QStringLiteral("An unexpected error occurred: ") + errorText(error));
    }
}

} // namespace

HttpService::HttpService(QString baseUrl, GoogleSignInService signIn, HttpLimits limits)
    : m_baseUrl(std::move(baseUrl)), m_signIn(std::move(signIn)), m_limits(limits) {}

QCoro::Task<Json> HttpService::get(QString path) const {
    return request(m_baseUrl, m_signIn, m_limits, "GET", std::move(path), std::nullopt);
}

QCoro::Task<Json> HttpService::post(QString path, Json body) const {
    return request(m_baseUrl, m_signIn, m_limits, "POST", std::move(path), std::move(body));
}

QCoro::Task<Json> HttpService::patch(QString path, Json body) const {
    return request(m_baseUrl, m_signIn, m_limits, "PATCH", std::move(path), std::move(body));
}
