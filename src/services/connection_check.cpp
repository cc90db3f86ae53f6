#include "services/connection_check.h"

#include "base/console.h"
#include "services/session_recovery.h"

QCoro::Task<bool> runConnectionCheck(GoogleClients clients, QPointer<QObject> screen, bool printSuccess) {
    // Without a stored token the user has never signed in: there is no
    // session to expire, and the menu already offers "Connect Google".
    if (!co_await clients.signInService().getToken()) co_return false;
    std::exception_ptr failure;
    try {
        co_await clients.gcpProjectApi().listProjects();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (printSuccess) printToConsole(QStringLiteral("Connection successful"));
        co_return true;
    }
    if (screen) co_await reportRequestFailure(clients, failure);
    co_return false;
}
