#include "services/gcp_project_api.h"

#include "services/create_slug.h"

GcpProjectApi::GcpProjectApi(HttpService http, LoadingOverlay &overlay, std::chrono::milliseconds pollPeriod)
    : m_http(std::move(http)), m_overlay(&overlay), m_pollPeriod(pollPeriod) {}

QCoro::Task<GcpProjectApi::Json> GcpProjectApi::listProjects() const {
    return m_http.get(QStringLiteral("projects"));
}

QCoro::Task<GcpProjectApi::Json> GcpProjectApi::createProject(QString name) const {
    Json body = {{"name", name.toStdString()}, {"projectId", createSlug(name).toStdString()}};
    return m_http.post(QStringLiteral("projects"), std::move(body));
}

QCoro::Task<GcpProjectApi::Json> GcpProjectApi::getOperationStatus(QString name) const {
    return m_http.get(std::move(name));
}

void GcpProjectApi::pollOperationStatus(QString name) const {
    OperationPoller::start([api = *this, name] { return api.getOperationStatus(name); }, *m_overlay, m_pollPeriod);
}
