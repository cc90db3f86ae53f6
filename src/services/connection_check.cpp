#include "services/connection_check.h"

#include "base/console.h"
#include "base/errors.h"

QCoro::Task<bool> runConnectionCheck(GoogleClients clients, QPointer<QObject> screen, bool printSuccess) {
    // Without a stored token the user has never signed in: there is no
    // session to expire, and the menu already offers "Connect Google".
    if (!co_await clients.signInService().getToken()) co_return false;
    std::optional<QString> failure;
    bool unauthorized = false;
    try {
        co_await clients.gcpProjectApi().listProjects();
    } catch (const std::exception &error) {
        failure = errorText(error);
        unauthorized = GlobalErrorHandler::endsSession(error);
    }
    if (!failure) {
        if (printSuccess) printToConsole(QStringLiteral("Connection successful"));
        co_return true;
    }
    if (screen) co_await clients.errorHandler().handleRequestFailure(unauthorized, *failure);
    co_return false;
}
