/*
 * Renders a deployment configuration as environment file text and places it, with the credential
 * files, in the project folder. generateEnvFile checks the values, lets envFileContent build the
 * whole text in memory and writes it in one go, while copyRequiredFiles treats each credential
 * file on its own. They differ on failure: the first prints and rethrows, the second prints and
 * carries on. Neither suspends, so the file work is done on the calling thread before the call
 * returns.
 */
#include "services/env_generator.h"

#include "base/console.h"
#include "base/errors.h"
#include "base/saved_file.h"
#include "base/user_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kBanner = QStringLiteral("########################");

// The execute bit lets the owner enter the folder; without it the files inside could not be
// opened.
constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The value goes in unescaped, so text the file cannot hold has to be turned away earlier, which
// generateEnvFile does through firstValueError.
QString quoted(const QString &name, const QString &value) { return name + QStringLiteral("=\"") + value + u'"'; }

// An absent value written "as stored" is the text null.
QString asStored(const std::optional<QString> &value) { return value.value_or(QStringLiteral("null")); }

// Unlike asStored, this turns an absent value into NAME="" rather than NAME="null".
QString orEmpty(const std::optional<QString> &value) { return value.value_or(QString()); }

} // namespace

QString EnvGenerator::envFileName(const DeploymentConfig &config) {
    return config.environment == Environment::Dev ? QStringLiteral(".env.development")
                                                  : QStringLiteral(".env.production");
}

QString EnvGenerator::getFileName(const std::optional<QString> &path) {
    if (!path || path->isEmpty()) return {};
    // "/keys/app.p8" gives "app.p8". Without a "/" lastIndexOf returns -1, so mid(0) keeps the
    // whole text; a path ending in "/" gives an empty name.
    return path->mid(path->lastIndexOf(u'/') + 1);
}

QString EnvGenerator::envFileContent(const DeploymentConfig &c) {
    QStringList lines{QStringLiteral("SCHEME = \"") + c.scheme + u'"', QStringLiteral("# App identifier"),
                      quoted(QStringLiteral("BUNDLE_IDENTIFIER"), c.bundleIdentifier)};
    if (c.environment == Environment::Dev)
        lines << QStringLiteral("# Apple team ID") << quoted(QStringLiteral("IOS_TEAM_ID"), orEmpty(c.iosTeamId));
    else
        lines << QString();
    lines << kBanner << QStringLiteral("####### Firebase #######") << kBanner;
    // Only dev gets entries in this section; prod keeps the banner followed by an empty line.
    if (c.environment == Environment::Dev) {
        const QString appIdComment = QStringLiteral("# Firebase app id (you can find it in project settings)");
        const QString testersComment = QStringLiteral("# Testers, separate with comma");
        lines << QStringLiteral("# Path to google credentials file for firebase upload")
              << quoted(QStringLiteral("FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH"),
                        asStored(c.firebaseCredentialsPath))
              << appIdComment
              << quoted(QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_APP"), orEmpty(c.androidFirebaseAppId))
              << testersComment
              << quoted(QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_TESTERS"), orEmpty(c.androidFirebaseTesters))
              << appIdComment
              << quoted(QStringLiteral("IOS_FIREBASE_APP_DISTRIBUTION_APP"), orEmpty(c.iosFirebaseAppId))
              << testersComment
              << quoted(QStringLiteral("IOS_FIREBASE_APP_DISTRIBUTION_TESTERS"), orEmpty(c.iosFirebaseTesters));
    } else {
        lines << QString();
    }
    lines << kBanner << QStringLiteral("######## Stores ########") << kBanner
          << QStringLiteral("#JSON key file that will give us access to the play store");
    // Both branches write the same credentials variable but fill it from different fields. For
    // prod, the .p8 entry keeps just the file name after a literal $PWD/, so "/keys/app.p8"
    // becomes "$PWD/app.p8" and the reader of the file has to expand $PWD.
    if (c.environment == Environment::Prod) {
        lines << quoted(QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH"),
                        asStored(c.googleCredentialsPath))
              << QStringLiteral("# KEY id that will give us access to the apple store")
              << quoted(QStringLiteral("KEY_ID"), orEmpty(c.keyId))
              << QStringLiteral("# KEY issuer id that will give us access to the apple store")
              << quoted(QStringLiteral("KEY_ISSUER_ID"), orEmpty(c.keyIssuerId))
              << QStringLiteral("# API Key file that will give us access to the apple store")
              << quoted(QStringLiteral("PATH_TO_THE_P8_KEY"), QStringLiteral("$PWD/") + getFileName(c.p8KeyPath));
    } else {
        lines << quoted(QStringLiteral("ANDROID_FIREBASE_APP_DISTRIBUTION_CREDENTIALS_FILE_PATH"),
                        asStored(c.firebaseCredentialsPath));
    }
    // Written without quotes; an absent version gives FLUTTER_VERSION=null.
    lines << QStringLiteral("# Flutter version") << QStringLiteral("FLUTTER_VERSION=") + asStored(c.flutterVersion);
    // join puts line breaks only between lines, so the last one is added here.
    return lines.join(u'\n') + u'\n';
}

QCoro::Task<void> EnvGenerator::generateEnvFile(ConfigPtr config, ProjectPtr project) {
    const QString name = envFileName(*config);
    try {
        // Checked before the write, so a refused value leaves an existing file untouched; thrown
        // inside the try, so the refusal is printed as well.
        if (const QString refusal = config->firstValueError(); !refusal.isEmpty()) throw Exception(refusal);
        SavedFile::write(project->path + u'/' + name, envFileContent(*config).toUtf8(), SavedFile::Access::OwnerOnly);
    } catch (const std::exception &error) {
        printToConsole(QStringLiteral("Error generating ") + name + QStringLiteral(": ") + errorText(error));
        throw;
    }
    printToConsole(QStringLiteral("Generated ") + name + QStringLiteral(" successfully"));
    // With no co_await in the body, this statement is what makes the function a coroutine.
    co_return;
}

QString EnvGenerator::credentialsFolder(const QString &projectFolder) {
    return projectFolder + QStringLiteral("/credentials");
}

QCoro::Task<void> EnvGenerator::copyRequiredFiles(ConfigPtr config, ProjectPtr project) {
    QList<std::optional<QString>> candidates{config->firebaseCredentialsPath};
    if (config->environment == Environment::Prod) candidates << config->p8KeyPath;
    const QString folder = credentialsFolder(project->path);
    for (const auto &candidate : candidates) {
        // The order matters: the candidate may be dereferenced only once it is known to hold a
        // value.
        if (!candidate || candidate->isEmpty() || !QFileInfo::exists(*candidate)) continue;
        const QString name = getFileName(candidate);
        try {
            // mkpath also succeeds for an existing folder, and the permissions are set each time,
            // so a folder with wider rights is narrowed before a secret is written into it.
            if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, kOwnerOnlyFolder))
                throw Exception(QStringLiteral("cannot make the folder ") + folder);
            // The limit is 1 << 20, or 1,048,576 bytes; a larger source throws and is reported
            // below.
            SavedFile::write(folder + u'/' + name, UserFile::read(*candidate, maxCredentialsBytes),
                             SavedFile::Access::OwnerOnly);
            printToConsole(QStringLiteral("Copied ") + name + QStringLiteral(" to the project's credentials folder"));
        } catch (const std::exception &error) {
            printToConsole(QStringLiteral("Error copying file ") + *candidate + QStringLiteral(": ") +
                           errorText(error));
        }
    }
    co_return;
}
