#include "services/connection_check.h"

#include "base/console.h"

QCoro::Task<bool> runConnectionCheck(GoogleClients clients, QPointer<QObject> screen, bool printSuccess) {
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
