#pragma once

#include "services/google_clients.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

// The Google connection check a screen runs when it opens: lists the user's
// Cloud projects. On success prints "Connection successful" (when
// `printSuccess`) and yields true. With no stored token (nobody ever signed
// in) yields false and shows nothing. On any other failure (any HTTP status,
// no network) yields false and, if `screen` still exists, first runs
// GlobalErrorHandler::handle401Error. Never throws.
QCoro::Task<bool> runConnectionCheck(GoogleClients clients, QPointer<QObject> screen, bool printSuccess = true);
