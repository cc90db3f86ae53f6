#pragma once

#include "models/environment.h"
#include "store/record_layout.h"
#include "store/stored_object.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

// The deployment settings of one project and environment, kept in box
// "deployment_configs" under configKey(). Replaced as a whole on every change.
// The member order is the stored field order.
class DeploymentConfig : public StoredObject {
public:
    DeploymentConfig(QString projectId, Environment environment, QString scheme, QString bundleIdentifier,
                     std::optional<QString> flutterVersion);

    QString projectId;                          // id of the owning Project
    Environment environment = Environment::Dev; // stored as its text form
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

    // projectId + "_" + the environment's name: the record's key in its box.
    QString configKey() const { return configKeyFor(projectId, environment); }
    static QString configKeyFor(const QString &projectId, Environment environment) {
        return projectId + u'_' + environmentName(environment);
    }

    // The fields under their environment-file names (PROJECT_ID, SCHEME, ...):
    // the first four always, the others only when present, in field order.
    using Entries = QList<std::pair<QString, QString>>;
    Entries toMap() const;
    // All fifteen fields by field name, in field order; absent ones as null.
    nlohmann::ordered_json toJson() const;
    // A new record for the project and environment with the fields named in
    // `entries` (toMap names; PROJECT_ID and ENVIRONMENT are ignored). A field
    // not named is absent, or empty text for scheme and bundleIdentifier.
    static std::shared_ptr<DeploymentConfig> fromMap(QString projectId, Environment environment,
                                                     const Entries &entries);
    // The toMap names, in order.
    static QStringList mapKeys();

    // Why `value` cannot be a deployment setting, or empty text when it can.
    // The environment file holds one setting per line, which fastlane reads
    // as variables, so a line break (or any other control character, U+0000
    // to U+001F) would end the value early or add a setting of the writer's
    // choosing. `field` names the setting in the message.
    static QString valueError(const QString &field, const QString &value);
    // The message of the first setting (by its toMap name) that valueError
    // refuses; empty text when every one is allowed.
    QString firstValueError() const;

    // A stored environment that is not the exact name of one makes reading
    // the record fail with environmentRefusal's message.
    static std::shared_ptr<const RecordLayout> makeLayout();

private:
    DeploymentConfig() = default;
    template <typename>
    friend class TableLayout;
};
