#include "models/deployment_config.h"

#include "store/table_layout.h"

DeploymentConfig::DeploymentConfig(QString projectId, QString environment, QString scheme, QString bundleIdentifier,
                                   std::optional<QString> flutterVersion)
    : projectId(std::move(projectId)),
      environment(std::move(environment)),
      scheme(std::move(scheme)),
      bundleIdentifier(std::move(bundleIdentifier)),
      flutterVersion(std::move(flutterVersion)) {}

std::shared_ptr<const RecordLayout> DeploymentConfig::makeLayout() {
    using T = DeploymentConfig;
    return std::make_shared<TableLayout<T>>(QStringLiteral("DeploymentConfig"),
                                            std::vector<LayoutField<T>>{
                                                field("projectId", &T::projectId),
                                                field("environment", &T::environment),
                                                field("scheme", &T::scheme),
                                                field("bundleIdentifier", &T::bundleIdentifier),
                                                field("flutterVersion", &T::flutterVersion),
                                                field("iosTeamId", &T::iosTeamId),
                                                field("keyId", &T::keyId),
                                                field("keyIssuerId", &T::keyIssuerId),
                                                field("p8KeyPath", &T::p8KeyPath),
                                                field("firebaseCredentialsPath", &T::firebaseCredentialsPath),
                                                field("androidFirebaseAppId", &T::androidFirebaseAppId),
                                                field("iosFirebaseAppId", &T::iosFirebaseAppId),
                                                field("androidFirebaseTesters", &T::androidFirebaseTesters),
                                                field("iosFirebaseTesters", &T::iosFirebaseTesters),
                                                field("googleCredentialsPath", &T::googleCredentialsPath),
                                            });
}
