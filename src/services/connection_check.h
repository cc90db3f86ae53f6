#pragma once

#include "services/google_clients.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

// The Google connection check a screen runs when it opens: lists the user's
// Cloud projects. On success prints "Connection successful" (when
// `printSuccess`) and yields true. With no stored token (nobody ever signed
// in) yields false and shows nothing. On a failure it yields false and, if
// `screen` still exists, first hands it to the error handler: a 401 ends the
// session, anything else (no network, a time-out, 404, 5xx) only says that
// Google cannot be reached and keeps the token. Never throws.
QCoro::Task<bool> runConnectionCheck(GoogleClients clients, QPointer<QObject> screen, bool printSuccess = true);
