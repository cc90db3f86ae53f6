/*
 * Turns project listing and creation into single requests on the `projects` path and hands
 * HttpService's tasks back directly, so a request's error reaches the awaiting caller unchanged.
 */
#include "services/gcp_project_api.h"

#include "services/create_slug.h"

GcpProjectApi::GcpProjectApi(HttpService http, LoadingOverlay &overlay, std::chrono::milliseconds pollPeriod)
    : OperationsClient(std::move(http), overlay, pollPeriod) {}

QCoro::Task<GcpProjectApi::Json> GcpProjectApi::listProjects() const { return m_http.get(QStringLiteral("projects")); }

QCoro::Task<GcpProjectApi::Json> GcpProjectApi::createProject(QString name) const {
    Json body = {{"name", name.toStdString()}, {"projectId", createSlug(name).toStdString()}};
    return m_http.post(QStringLiteral("projects"), std::move(body));
}
