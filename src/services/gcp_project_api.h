#pragma once

#include "services/operations_client.h"

// The Cloud Resource Manager API v1 (an HttpService over <host>/v1): the
// user's Cloud projects. Every request fails as HttpService does. Copies are
// cheap; tasks keep their own copies.
class GcpProjectApi : public OperationsClient {
public:
    // `overlay` shows the progress of pollOperationStatus and must outlive it.
    GcpProjectApi(HttpService http, LoadingOverlay &overlay,
                  std::chrono::milliseconds pollPeriod = OperationPoller::defaultPeriod);

    // GET projects; the answer's `projects` lists them.
    QCoro::Task<Json> listProjects() const;
    // POST projects {name, projectId: createSlug(name)}; answers the operation (`name`).
    QCoro::Task<Json> createProject(QString name) const;
    // getOperationStatus and pollOperationStatus: see OperationsClient.
};
