#pragma once

#include "base/http_limits.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QNetworkRequest>
#include <QString>
#include <optional>

// One HTTP request of Pendrel, sent on the process's network access manager
// (networkAccess()) and held to HttpLimits: the answer is read whole, up to
// the size cap. Every request to a Google API goes through here.
class HttpExchange {
public:
    struct Answer {
        // The HTTP status; empty when no answer came or a limit ended the request.
        std::optional<int> status;
        QByteArray body;
        // Why the request failed, empty when it did not: a limit, or the
        // transport's error (which Qt also reports for a status of 400 and above).
        QString failure;
    };

    // Sends `method` with `body` (none for a plain GET) and awaits the
    // answer. Never throws for a failed request; the Answer says what
    // happened. The limits' failures read
    //   "No answer from HOST within N s"                silence
    //   "No complete answer from HOST within N s"       deadline
    //   "The answer from HOST is larger than N MB"      size cap
    static QCoro::Task<Answer> send(QNetworkRequest request, QByteArray method, std::optional<QByteArray> body,
                                    HttpLimits limits);
};
