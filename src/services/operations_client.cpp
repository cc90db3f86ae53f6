/*
 * Fetches an operation's status by name and hands the same request to a poller that repeats it.
 */
#include "services/operations_client.h"

#include "services/resource_path.h"

OperationsClient::OperationsClient(HttpService http, LoadingOverlay &overlay, std::chrono::milliseconds pollPeriod)
    : m_http(std::move(http)), m_overlay(&overlay), m_pollPeriod(pollPeriod) {}

QCoro::Task<OperationsClient::Json> OperationsClient::getOperationStatus(QString name) const {
    return m_http.get(ResourcePath::segments(name));
}

void OperationsClient::pollOperationStatus(QString name) const {
    // The lambda owns copies of the client and the name, so polling can outlast this object.
    OperationPoller::start([client = *this, name] { return client.getOperationStatus(name); }, *m_overlay,
                           m_pollPeriod);
}
