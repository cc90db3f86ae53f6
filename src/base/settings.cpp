/*
 * Builds the whole Settings value from one set of environment variables, so a test can pass its
 * own. Texts go through value(), service addresses also through withoutTrailingSlash(), and time
 * limits through duration(), the one helper that refuses bad input. Its exception leaves
 * fromEnvironment(), so the caller gets complete settings or none.
 */
#include "base/settings.h"

#include "base/bundled_template.h"
#include "base/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// A variable set to empty text counts as unset, so it cannot blank out a default.
QString value(const QProcessEnvironment &env, const char *name, const QString &fallback) {
    const QString v = env.value(QString::fromLatin1(name));
    return v.isEmpty() ? fallback : v;
}

// The longest time limit taken: an hour. It also keeps every limit within
// the int that Qt's timers take.
constexpr qint64 maxLimitMs = 60 * 60 * 1000;

// A whole number of milliseconds from 1 to an hour; the default when unset.
std::chrono::milliseconds duration(const QProcessEnvironment &env, const char *name,
                                   std::chrono::milliseconds fallback) {
    const QString text = env.value(QString::fromLatin1(name));
    if (text.isEmpty()) return fallback;
    bool ok = false;
    const qint64 ms = text.toLongLong(&ok);
    // Parsed as 64 bits and range-checked before use: "30s" or a number too long for 64 bits
    // clears ok, while "0" and "3600001" parse but fall outside the range.
    if (!ok || ms < 1 || ms > maxLimitMs)
        throw Exception(QStringLiteral("%1 must be a whole number of milliseconds from 1 to %2, not '%3'")
                            .arg(QString::fromLatin1(name), QString::number(maxLimitMs), text));
    return std::chrono::milliseconds(ms);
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
    s.oauthClientId =
        value(env, "PENDREL_OAUTH_CLIENT_ID", QStringLiteral("pendrel-desktop.apps.googleusercontent.com"));
    s.oauthAuthUrl =
        value(env, "PENDREL_OAUTH_AUTH_URL", QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth"));
    s.redirectUri = value(env, "PENDREL_REDIRECT_URI", QStringLiteral("https://pendrel.dev/oauth/redirect"));
    // Exactly "1" turns this on; "true" or "yes" leaves it off.
    s.allowLinksWithoutState = env.value(QStringLiteral("PENDREL_ALLOW_LINKS_WITHOUT_STATE")) == u"1";
    // Without an application object the folder stays empty, which makes
    // BundledTemplate::repository() skip the installed bundle and return the build's repository.
    const QString programDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    s.templateRepo = value(env, "PENDREL_TEMPLATE_REPO", BundledTemplate::repository(programDir));
    s.cloudResourceManagerUrl = withoutTrailingSlash(value(
        env, "PENDREL_CLOUD_RESOURCE_MANAGER_URL", QStringLiteral("https://cloudresourcemanager.googleapis.com")));
    s.firebaseManagementUrl = withoutTrailingSlash(
        value(env, "PENDREL_FIREBASE_MANAGEMENT_URL", QStringLiteral("https://firebase.googleapis.com")));
    s.identityToolkitUrl = withoutTrailingSlash(
        value(env, "PENDREL_IDENTITY_TOOLKIT_URL", QStringLiteral("https://identitytoolkit.googleapis.com")));
    s.fcmUrl =
        withoutTrailingSlash(value(env, "PENDREL_FCM_URL", QStringLiteral("https://fcm.googleapis.com/v1/projects")));
    // The fallbacks are the values HttpLimits itself starts with, so its defaults are written in
    // one place.
    s.http.silence = duration(env, "PENDREL_HTTP_TIMEOUT_MS", s.http.silence);
    s.http.deadline = duration(env, "PENDREL_HTTP_DEADLINE_MS", s.http.deadline);
    return s;
}
