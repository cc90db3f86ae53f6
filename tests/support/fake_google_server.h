#pragma once

#include <QByteArray>
#include <QHash>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QList>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

// A stand-in for Google's endpoints: real HTTP on 127.0.0.1 at a free port.
// Records every request and answers from a per-test script. An unscripted
// request gets 404 with the body "no script for <METHOD> <path>".
class FakeGoogleServer {
public:
    struct Request {
        QByteArray method;
        QString path;
        QString query; // as sent, percent-encoded, without '?'
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // The value of a header, matched case-insensitively; empty when absent.
        QByteArray header(const QByteArray &name) const;
        nlohmann::ordered_json json() const;
    };
    struct Answer {
        int status = 200;
        QByteArray body = "{}";
        bool hold = false;  // never answered: the request stays open while the server lives
    };

    FakeGoogleServer();

    // http://127.0.0.1:<port>, no trailing slash.
    QString url() const;
    // Queues answers for one method and path; they are given in order and the
    // last one repeats.
    void script(const QByteArray &method, const QString &path, QList<Answer> answers);
    void script(const QByteArray &method, const QString &path, Answer answer) { script(method, path, QList{answer}); }

    const QList<Request> &requests() const { return m_requests; }

private:
    Answer answerFor(const QByteArray &method, const QString &path);

    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, QList<Answer>> m_scripts;
    QList<Request> m_requests;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_held;  // after m_server: goes first
};
