#pragma once

#include <QNetworkReply>
#include <memory>

class QNetworkAccessManager;

// The one network access manager of the process, created on first use and
// owned by the application object. Redirects are followed only within the
// same origin, so the bearer token never travels to another host. Every
// request has a transfer time limit: PENDREL_HTTP_TIMEOUT_MS unless the
// request sets its own.
QNetworkAccessManager &networkAccess();

struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};
// A reply owned by the coroutine that awaits it.
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;
