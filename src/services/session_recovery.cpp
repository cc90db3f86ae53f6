/*
 * Routes failed Google requests to the shared error handler, with GlobalErrorHandler::endsSession
 * deciding what counts as an ended session.
 */
#include "services/session_recovery.h"

#include "base/exception_text.h"

std::function<bool(const std::exception &)> sessionRecovery(const GoogleClients &clients, AfterSessionEnd after) {
    return [handler = clients.errorHandler(), after](const std::exception &error) {
        if (!GlobalErrorHandler::endsSession(error)) return false;
        handler.handle401Error();
        return after == AfterSessionEnd::NothingMore;
    };
}

// Both arguments are taken by value, so the coroutine keeps them alive while it is suspended.
QCoro::Task<void> reportRequestFailure(GoogleClients clients, std::exception_ptr error) {
    // Stays false for an exception not derived from std::exception.
    bool unauthorized = false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        unauthorized = GlobalErrorHandler::endsSession(failure);
    } catch (...) {
    }
    co_await clients.errorHandler().handleRequestFailure(unauthorized, exceptionText(error));
}
