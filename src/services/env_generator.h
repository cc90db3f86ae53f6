#pragma once

#include "models/deployment_config.h"
#include "models/project.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

// Writes a deployment configuration into its project folder: the
// environment file the deployment scripts read (.env.development or
// .env.production) and copies of the credential files it names.
//
// Both are secrets on disk: they are written readable by the owner only, and
// each file is replaced atomically (a temporary file in the same folder,
// renamed over it), so a failed write never leaves half a file behind.
class EnvGenerator {
public:
    using ConfigPtr = std::shared_ptr<const DeploymentConfig>;

    // Writes the environment file into the project's folder. Prints
    // "Generated <name> successfully", or "Error generating <name>: <error>"
    // and throws Exception when the file cannot be written or a setting holds
    // what the file cannot (DeploymentConfig::valueError); nothing is written then.
    static QCoro::Task<void> generateEnvFile(ConfigPtr config, ProjectPtr project);
    // The largest credentials file copied (a service-account key or a .p8 key
    // is a few kilobytes).
    static constexpr qint64 maxCredentialsBytes = 1 << 20;

    // Copies the Firebase credentials file and, for prod, the .p8 key into the
    // project's credentials folder under their own file names; the app
    // template keeps that folder out of version control and its deployment
    // scripts look there first. Missing sources are skipped; a failing copy
    // (also of anything but a regular file, or of one larger than
    // maxCredentialsBytes) is printed and the next one still tried. Never
    // throws.
    static QCoro::Task<void> copyRequiredFiles(ConfigPtr config, ProjectPtr project);
    // <projectFolder>/credentials, readable by its owner only.
    static QString credentialsFolder(const QString &projectFolder);

    // ".env.development" for dev, ".env.production" for prod.
    static QString envFileName(const DeploymentConfig &config);
    // The environment file's text, every line ending in "\n".
    static QString envFileContent(const DeploymentConfig &config);
    // The part after the last "/"; empty for an absent or empty path.
    static QString getFileName(const std::optional<QString> &path);
};
