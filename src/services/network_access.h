#pragma once

#include <QNetworkReply>
#include <memory>

class QNetworkAccessManager;

// The one network access manager of the process, created on first use and
// owned by the application object. Redirects are followed only within the
// same origin, so the bearer token never travels to another host. Requests
// are sent through HttpExchange, which holds each to its limits.
QNetworkAccessManager &networkAccess();

struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};
// A reply owned by the coroutine that awaits it.
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;
