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

    // Scripts a small world of Cloud (/v1) and Firebase (/v1beta1) answers:
    //   Cloud projects: acme-shop-dev (Firebase enabled), legacy-billing
    //     (disabled), sandbox-1234 (no labels), odd-labels (labels not an object);
    //   Firebase projects: acme-shop-dev, acme-shop-prod, trailmate-dev (each also on its own);
    //   acme-shop-dev apps: iOS 1:111:ios:aa01 "Acme Shop Dev" and
    //     1:111:ios:aa02 (no display name), Android 1:111:android:bb01, web
    //     1:111:web:cc01; acme-shop-prod: iOS 1:222:ios:dd01; trailmate-dev: none
    //     (answers without "apps"); pulse-dev-8c1f: every listing fails with 500;
    //   each app's config with Base64 contents lacking their trailing "=";
    //   adding an app to acme-shop-dev answers operations/add-<platform>, which
    //     is done on the third status request; addFirebase likewise
    //     (operations/add-firebase); creating a Cloud project answers
    //     operations/cp.create, done at once.
    void seedWorkspace();

private:
    Answer answerFor(const QByteArray &method, const QString &path);

    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, QList<Answer>> m_scripts;
    QList<Request> m_requests;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_held;  // after m_server: goes first
};
