#pragma once

#include "services/google_clients.h"

#include <QCoro/QCoroTask>
#include <exception>
#include <functional>

// What the user is told after a failure that ended the Google session.
enum class AfterSessionEnd {
    NothingMore, // the "Session Expired" dialog says it all
    TheMessage,  // the action's own message too (the authentication section's request failures)
};

// The session-expired path for a screen's user actions
// (UserAction::Report::sessionEnded): for a failure that ends the Google
// session (GlobalErrorHandler::endsSession) starts handle401Error(), and says
// whether the action's message is left out; any other failure is left to
// the action's message.
std::function<bool(const std::exception &)> sessionRecovery(const GoogleClients &clients,
                                                            AfterSessionEnd after = AfterSessionEnd::NothingMore);

// A failed request of the check a screen runs when it opens, handed to the
// error handler: the session-expired path for a failure that ends the
// session, otherwise the toast saying that Google cannot be reached.
QCoro::Task<void> reportRequestFailure(GoogleClients clients, std::exception_ptr error);
