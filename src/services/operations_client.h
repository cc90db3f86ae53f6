#pragma once

#include "services/http_service.h"
#include "services/operation_poller.h"

class LoadingOverlay;

// The part shared by the clients of Google APIs that start long-running
// operations: the HttpService, and following an operation by its name.
class OperationsClient {
public:
    using Json = HttpService::Json;

    // `overlay` shows the progress of pollOperationStatus and must outlive it.
    OperationsClient(HttpService http, LoadingOverlay &overlay, std::chrono::milliseconds pollPeriod);

    // GET {name} (the operation name is a path below the base URL, each of its
    // segments percent-encoded): `done`, `response`. Throws FormatException
    // for a name with an empty, "." or ".." segment, before anything is sent.
    QCoro::Task<Json> getOperationStatus(QString name) const;
    // Follows the operation on the loading overlay and returns at once.
    void pollOperationStatus(QString name) const;

protected:
    HttpService m_http;

private:
    LoadingOverlay *m_overlay;
    std::chrono::milliseconds m_pollPeriod;
};
