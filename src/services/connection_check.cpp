#include "services/connection_check.h"

#include "base/console.h"

QCoro::Task<bool> runConnectionCheck(GoogleClients clients, QPointer<QObject> screen, bool printSuccess) {
    // Without a stored token the user has never signed in: there is no
    // session to expire, and the menu already offers "Connect Google".
    if (!co_await clients.signInService().getToken()) co_return false;
    bool connected = true;
    try {
        co_await clients.gcpProjectApi().listProjects();
    } catch (const std::exception &) {
        connected = false;
    }
    if (connected) {
        if (printSuccess) printToConsole(QStringLiteral("Connection successful"));
        co_return true;
    }
    if (screen) co_await clients.errorHandler().handle401Error();
    co_return false;
}
