#pragma once

#include <QByteArray>
#include <QHash>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

// A stand-in for Google's endpoints: real HTTP on 127.0.0.1 at a free port.
// Records every request and answers from a per-test script. An unscripted
// request gets 404 with the body "no script for <METHOD> <path>".
//
// Like Google, it checks every request before the script answers it:
//   - `Authorization: Bearer <token>` must carry the accepted token, else 401
//     with Google's UNAUTHENTICATED error body (a test of that path is fine);
//   - a request with a body must declare `Content-Type: application/json`;
//   - the request must fit a method of Google's published definitions
//     (GoogleContracts), and a 2xx answer the method's response schema.
// A failure of the last two is a fault of Pendrel or of the test's script:
// it is reported to the running test (a non-fatal GoogleTest failure, or the
// handler given to onViolation) and answered 400 with INVALID_ARGUMENT.
class FakeGoogleServer {
public:
    // The token every request must carry unless a test accepts another.
    static constexpr const char *defaultToken = "ya29.fake-google-token";

    struct Request {
        QByteArray method;
        QString path;        // decoded
        QString encodedPath; // as sent
        QString query;       // as sent, percent-encoded, without '?'
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QStringList methods; // the published methods it matched (empty when unchecked)

        // The value of a header, matched case-insensitively; empty when absent.
        QByteArray header(const QByteArray &name) const;
        nlohmann::ordered_json json() const;
    };
    struct Answer {
        int status = 200;
        QByteArray body = "{}";
        bool hold = false; // never answered: the request stays open while the server lives
    };

    FakeGoogleServer();

    // http://127.0.0.1:<port>, no trailing slash.
    QString url() const;
    // Queues answers for one method and path; they are given in order and the
    // last one repeats.
    void script(const QByteArray &method, const QString &path, QList<Answer> answers);
    void script(const QByteArray &method, const QString &path, Answer answer) { script(method, path, QList{answer}); }

    const QList<Request> &requests() const { return m_requests; }

    void acceptToken(const QByteArray &token) { m_token = token; }
    // For the tests of the HTTP client itself, whose paths are their own and
    // not Google's: the token and Content-Type are still checked.
    void checkNoContracts() { m_contracts = false; }
    // Replaces the default report of a contract violation (a GoogleTest failure).
    void onViolation(std::function<void(const QString &)> report) { m_report = std::move(report); }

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
    // The refusal a request gets before its script is consulted, if any.
    std::optional<Answer> refusalOf(Request &request);
    void report(const QString &violation) const;

    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, QList<Answer>> m_scripts;
    QList<Request> m_requests;
    QByteArray m_token = defaultToken;
    bool m_contracts = true;
    std::function<void(const QString &)> m_report;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_held; // after m_server: goes first
};
