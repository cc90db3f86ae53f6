#pragma once

#include "services/http_service.h"
#include "services/operation_poller.h"

class LoadingOverlay;

// The Cloud Resource Manager API v1 (an HttpService over <host>/v1): the
// user's Cloud projects. Every request fails as HttpService does. Copies are
// cheap; tasks keep their own copies.
class GcpProjectApi {
public:
    using Json = HttpService::Json;

    // `overlay` shows the progress of pollOperationStatus and must outlive it.
    GcpProjectApi(HttpService http, LoadingOverlay &overlay,
                  std::chrono::milliseconds pollPeriod = OperationPoller::defaultPeriod);

    // GET projects; the answer's `projects` lists them.
    QCoro::Task<Json> listProjects() const;
    // POST projects {name, projectId: createSlug(name)}; answers the operation (`name`).
    QCoro::Task<Json> createProject(QString name) const;
    // GET {name}: `done`, `response`.
    QCoro::Task<Json> getOperationStatus(QString name) const;
    // Follows the operation on the loading overlay and returns at once.
    void pollOperationStatus(QString name) const;

private:
    HttpService m_http;
    LoadingOverlay *m_overlay;
    std::chrono::milliseconds m_pollPeriod;
};
