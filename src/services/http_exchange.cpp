/*
 * Runs one request on the shared network manager and folds its outcome into an Answer. send() arms
 * a silence timeout, two size checks and an overall deadline, then awaits the reply. The result is
 * sorted in a fixed order, own limits before Qt's cancellation, because abort() is reported as a
 * cancellation too and would otherwise read as silence.
 */
#include "services/http_exchange.h"

#include "services/network_access.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <memory>

namespace {

// Dividing by a double keeps fractions: 2500 ms reads "2.5" and 30000 ms reads "30".
QString seconds(std::chrono::milliseconds limit) { return QString::number(limit.count() / 1000.0); }

QNetworkReply *start(const QNetworkRequest &request, const QByteArray &method, const std::optional<QByteArray> &body) {
    if (!body && method == "GET") return networkAccess().get(request);
    return networkAccess().sendCustomRequest(request, method, body.value_or(QByteArray()));
}

} // namespace

QCoro::Task<HttpExchange::Answer> HttpExchange::send(QNetworkRequest request, QByteArray method,
                                                     std::optional<QByteArray> body, HttpLimits limits) {
    const QString host = request.url().host();
    // Settings keep every limit within an int.
    request.setTransferTimeout(static_cast<int>(limits.silence.count()));
    ReplyPtr reply(start(request, method, body));
    QNetworkReply *raw = reply.get();

    // The first limit reached ends the request; the reason outlives the reply's signals.
    const auto limitReached = std::make_shared<QString>();
    const auto end = [raw, limitReached](const QString &reason) {
        if (!limitReached->isEmpty()) return;
        *limitReached = reason;
        raw->abort();
    };
    const QString tooLarge = QStringLiteral("The answer from %1 is larger than %2 MB")
                                 .arg(host, QString::number(limits.maxAnswerBytes / (1024.0 * 1024.0)));
    // A declared length over the cap ends the request before the body is downloaded.
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, end, tooLarge, limits] {
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.maxAnswerBytes) end(tooLarge);
    });
    // Covers answers without a declared length. Nothing is read until the end, so the bytes
    // available are everything received so far.
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, end, tooLarge, limits] {
        if (raw->bytesAvailable() > limits.maxAnswerBytes) end(tooLarge);
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, raw, [end, host, limits] {
        end(QStringLiteral("No complete answer from %1 within %2 s").arg(host, seconds(limits.deadline)));
    });
    // Unlike the transfer timeout, this does not restart when data arrives, so it also ends an
    // answer that trickles in.
    deadline.start(limits.deadline);

    co_await raw;
    Answer answer;
    if (!limitReached->isEmpty()) {
        answer.failure = *limitReached;
        co_return answer;
    }
    // Apart from the limits above, only the silence limit aborts a request;
    // Qt reports it as a cancellation.
    if (raw->error() == QNetworkReply::OperationCanceledError) {
        answer.failure = QStringLiteral("No answer from %1 within %2 s").arg(host, seconds(limits.silence));
        co_return answer;
    }
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) answer.status = status.toInt();
    answer.body = raw->readAll();
    // For a status such as 404, the status, the body and the failure are all set.
    if (raw->error() != QNetworkReply::NoError) answer.failure = raw->errorString();
    co_return answer;
}
