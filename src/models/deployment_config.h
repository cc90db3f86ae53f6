#pragma once

#include "store/record_layout.h"
#include "store/stored_object.h"

#include <QString>
#include <memory>
#include <optional>

// The deployment settings of one project and environment, kept in box
// "deployment_configs" under configKey(). Replaced as a whole on every change.
// The member order is the stored field order.
class DeploymentConfig : public StoredObject {
public:
    DeploymentConfig(QString projectId, QString environment, QString scheme, QString bundleIdentifier,
                     std::optional<QString> flutterVersion);

    QString projectId;    // id of the owning Project
    QString environment;  // "dev" or "prod"
    QString scheme;
    QString bundleIdentifier;
    std::optional<QString> flutterVersion;
    std::optional<QString> iosTeamId;
    std::optional<QString> keyId;
    std::optional<QString> keyIssuerId;
    std::optional<QString> p8KeyPath;
    std::optional<QString> firebaseCredentialsPath;
    std::optional<QString> androidFirebaseAppId;
    std::optional<QString> iosFirebaseAppId;
    std::optional<QString> androidFirebaseTesters;
    std::optional<QString> iosFirebaseTesters;
    std::optional<QString> googleCredentialsPath;

    // projectId + "_" + environment: the record's key in its box.
    QString configKey() const { return projectId + u'_' + environment; }

    static std::shared_ptr<const RecordLayout> makeLayout();

private:
    DeploymentConfig() = default;
    template <typename>
    friend class TableLayout;
};
