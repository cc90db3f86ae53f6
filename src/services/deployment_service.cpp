/*
 * Keeps deployment settings as records in one named box of the store. getConfig and saveConfig
 * both open the box first and address a record by its project and environment; the static helpers
 * only compute values and do not touch the store.
 */
#include "services/deployment_service.h"

#include "store/box.h"
#include "store/record_store.h"

const QString DeploymentService::boxName = QStringLiteral("deployment_configs");
// The macro has to expand to a string literal, because QStringLiteral builds its text at compile
// time.
const QString DeploymentService::templateFlutterVersion = QStringLiteral(PENDREL_TEMPLATE_FLUTTER_VERSION);

std::shared_ptr<DeploymentConfig> DeploymentService::defaultConfig(const QString &projectId, Environment environment) {
    const bool dev = environment == Environment::Dev;
    return DeploymentConfig::fromMap(projectId, environment,
                                     {{QStringLiteral("SCHEME"), environmentName(environment)},
                                      {QStringLiteral("BUNDLE_IDENTIFIER"),
                                       dev ? QStringLiteral("com.example.app.dev") : QStringLiteral("com.example.app")},
                                      {QStringLiteral("FLUTTER_VERSION"), templateFlutterVersion}});
}

QString DeploymentService::projectBundleIdentifier(const Project &project, Environment environment) {
    // For example, "com.example.shop" stays as it is in prod and becomes "com.example.shop.dev" in
    // dev.
    return project.bundleId + (environment == Environment::Dev ? QStringLiteral(".dev") : QString());
}

QCoro::Task<std::shared_ptr<Box>> DeploymentService::openBox() const {
    co_return co_await m_store.openBox<DeploymentConfig>(boxName);
}

QCoro::Task<std::shared_ptr<DeploymentConfig>> DeploymentService::getConfig(QString projectId,
                                                                            Environment environment) const {
    const std::shared_ptr<Box> box = co_await openBox();
    // This key has to match the one configKey() gives in saveConfig, or a stored record is not
    // found.
    co_return box->getAs<DeploymentConfig>(StoreKey(DeploymentConfig::configKeyFor(projectId, environment)));
}

QCoro::Task<void> DeploymentService::saveConfig(std::shared_ptr<DeploymentConfig> config) const {
    const std::shared_ptr<Box> box = co_await openBox();
    co_await box->put(StoreKey(config->configKey()), config);
}
