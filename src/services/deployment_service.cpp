#include "services/deployment_service.h"

#include "store/box.h"
#include "store/record_store.h"

const QString DeploymentService::boxName = QStringLiteral("deployment_configs");

QCoro::Task<std::shared_ptr<Box>> DeploymentService::openBox() const {
    co_return co_await m_store.openBox<DeploymentConfig>(boxName);
}

QCoro::Task<std::shared_ptr<DeploymentConfig>> DeploymentService::getConfig(QString projectId,
                                                                           QString environment) const {
    const std::shared_ptr<Box> box = co_await openBox();
    co_return box->getAs<DeploymentConfig>(StoreKey(projectId + u'_' + environment));
}

QCoro::Task<void> DeploymentService::saveConfig(std::shared_ptr<DeploymentConfig> config) const {
    const std::shared_ptr<Box> box = co_await openBox();
    co_await box->put(StoreKey(config->configKey()), config);
}
