#include "base/settings.h"

#include "base/bundled_template.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

QString value(const QProcessEnvironment &env, const char *name, const QString &fallback) {
    const QString v = env.value(QString::fromLatin1(name));
    return v.isEmpty() ? fallback : v;
}

// A positive whole number of milliseconds, else the default.
std::chrono::milliseconds duration(const QProcessEnvironment &env, const char *name,
                                   std::chrono::milliseconds fallback) {
    bool ok = false;
    const qint64 ms = env.value(QString::fromLatin1(name)).toLongLong(&ok);
    return ok && ms > 0 ? std::chrono::milliseconds(ms) : fallback;
}

QString withoutTrailingSlash(QString url) {
    while (url.endsWith(u'/')) url.chop(1);
    return url;
}

} // namespace

Settings Settings::fromEnvironment(const QProcessEnvironment &env) {
    Settings s;
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath() + QStringLiteral("/Documents");
    s.documentsDir = QDir::cleanPath(value(env, "PENDREL_DOCUMENTS_DIR", docs));
    s.oauthClientId = value(env, "PENDREL_OAUTH_CLIENT_ID",
                            QStringLiteral("pendrel-desktop.apps.googleusercontent.com"));
    s.oauthAuthUrl = value(env, "PENDREL_OAUTH_AUTH_URL",
                           QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth"));
    s.redirectUri = value(env, "PENDREL_REDIRECT_URI", QStringLiteral("https://pendrel.dev/oauth/redirect"));
    s.allowLinksWithoutState = env.value(QStringLiteral("PENDREL_ALLOW_LINKS_WITHOUT_STATE")) == u"1";
    const QString programDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    s.templateRepo = value(env, "PENDREL_TEMPLATE_REPO", BundledTemplate::repository(programDir));
    s.cloudResourceManagerUrl = withoutTrailingSlash(value(
        env, "PENDREL_CLOUD_RESOURCE_MANAGER_URL", QStringLiteral("https://cloudresourcemanager.googleapis.com")));
    s.firebaseManagementUrl = withoutTrailingSlash(
        value(env, "PENDREL_FIREBASE_MANAGEMENT_URL", QStringLiteral("https://firebase.googleapis.com")));
    s.identityToolkitUrl = withoutTrailingSlash(
        value(env, "PENDREL_IDENTITY_TOOLKIT_URL", QStringLiteral("https://identitytoolkit.googleapis.com")));
    s.fcmUrl = withoutTrailingSlash(
        value(env, "PENDREL_FCM_URL", QStringLiteral("https://fcm.googleapis.com/v1/projects")));
    s.httpTimeout = duration(env, "PENDREL_HTTP_TIMEOUT_MS", defaultHttpTimeout);
    return s;
}
