#include "support/fake_google_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <stdexcept>

namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    default: return "OTHER";
    }
}

QString scriptKey(const QByteArray &method, const QString &path) { return QString::fromLatin1(method) + u' ' + path; }

} // namespace

QByteArray FakeGoogleServer::Request::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

nlohmann::ordered_json FakeGoogleServer::Request::json() const {
    return nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size());
}

FakeGoogleServer::FakeGoogleServer() {
    m_server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        Request recorded{methodName(request.method()), request.url().path(),
                         request.url().query(QUrl::FullyEncoded), request.headers(), request.body()};
        const Answer answer = answerFor(recorded.method, recorded.path);
        m_requests.append(std::move(recorded));
        if (answer.hold) {
            m_held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
            return;
        }
        responder.write(answer.body, "application/json", static_cast<QHttpServerResponder::StatusCode>(answer.status));
    });
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    if (m_port == 0) throw std::runtime_error("fake Google server could not listen");
}

QString FakeGoogleServer::url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

void FakeGoogleServer::script(const QByteArray &method, const QString &path, QList<Answer> answers) {
    m_scripts[scriptKey(method, path)] = std::move(answers);
}

FakeGoogleServer::Answer FakeGoogleServer::answerFor(const QByteArray &method, const QString &path) {
    QList<Answer> &answers = m_scripts[scriptKey(method, path)];
    if (answers.isEmpty()) return Answer{404, "no script for " + scriptKey(method, path).toUtf8()};
    return answers.size() > 1 ? answers.takeFirst() : answers.first();
}
