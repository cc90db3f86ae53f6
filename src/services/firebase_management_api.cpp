/*
 * Wraps the Firebase Management REST calls and reads signing fingerprints out of a local keystore.
 * The request methods build a path with projectPath or appPath, hand it to m_http and return its
 * task without awaiting it, so an unusable identifier throws from the call itself. The
 * fingerprints take another road: getSHACertificates runs keytool and parses its output into the
 * form that addSHACertificates can upload. Creating a project or an app answers with an operation
 * that the caller has to follow until it is done.
 */
#include "services/firebase_management_api.h"

#include "base/errors.h"
#include "services/resource_path.h"
#include "environment_managers/child_process.h"
#include "environment_managers/process_exception.h"

#include <QRegularExpression>

namespace {

using Json = FirebaseManagementApi::Json;

// Reading a local keystore takes a second or two; a JVM that hangs must not
// leave the screen waiting for ever.
constexpr std::chrono::seconds kKeytoolTimeLimit{60};

// Only the project id is percent-encoded; `rest` is appended as it stands and must already be
// valid path text. For the id demo, ":addFirebase" gives projects/demo:addFirebase and "/iosApps"
// gives projects/demo/iosApps.
QString projectPath(const QString &projectId, const QString &rest = {}) {
    return QStringLiteral("projects/") + ResourcePath::segment(projectId) + rest;
}

// projects/{projectId}/{collection}/{appId}/{leaf}
QString appPath(const QString &projectId, const char *collection, const QString &appId, const char *leaf) {
    // The app id is encoded before it enters `rest`, since projectPath does not encode that part.
    // The result looks like projects/demo/androidApps/app1/sha.
    return projectPath(projectId, u'/' + QLatin1String(collection) + u'/' + ResourcePath::segment(appId) + u'/' +
                                      QLatin1String(leaf));
}

Json shaBody(const QString &hash, const char *certType) {
    return Json{{"shaHash", hash.toStdString()}, {"certType", certType}};
}

// All parameters are taken by value because the coroutine may outlive the API object that started
// it. The two uploads are separate requests: if the second fails, the first hash stays registered.
QCoro::Task<void> postShaHashes(HttpService http, QString path, QString sha1, QString sha256) {
    co_await http.post(path, shaBody(sha1, "SHA_1"));
    co_await http.post(path, shaBody(sha256, "SHA_256"));
}

// The first "<label>: …" up to the end of its line, without colons, in lower case.
std::optional<QString> fingerprint(const QString &output, const QString &label) {
    // The colon and space after the label keep a mention such as SHA256withRSA from matching. The
    // dot stops at the line break, so the capture is the rest of one line: "SHA1: AB:CD:EF" gives
    // "abcdef". With several certificates in the output the first match counts.
    const QRegularExpression pattern(label + QStringLiteral(": (.+)"));
    const QRegularExpressionMatch match = pattern.match(output);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).remove(u':').toLower();
}

} // namespace

FirebaseManagementApi::FirebaseManagementApi(HttpService http, LoadingOverlay &overlay,
                                             std::chrono::milliseconds pollPeriod)
    : OperationsClient(std::move(http), overlay, pollPeriod) {}

QCoro::Task<Json> FirebaseManagementApi::listProjects() const { return m_http.get(QStringLiteral("projects")); }

QCoro::Task<Json> FirebaseManagementApi::getProject(QString projectId) const {
    return m_http.get(projectPath(projectId));
}

QCoro::Task<Json> FirebaseManagementApi::createProject(QString projectId) const {
    // The request carries an empty JSON object as its body; the project to extend is named by the
    // path alone.
    return m_http.post(projectPath(projectId, QStringLiteral(":addFirebase")), Json::object());
}

QCoro::Task<Json> FirebaseManagementApi::listAndroidApps(QString projectId) const {
    return m_http.get(projectPath(projectId, QStringLiteral("/androidApps")));
}

QCoro::Task<Json> FirebaseManagementApi::listIosApps(QString projectId) const {
    return m_http.get(projectPath(projectId, QStringLiteral("/iosApps")));
}

QCoro::Task<Json> FirebaseManagementApi::listWebApps(QString projectId) const {
    return m_http.get(projectPath(projectId, QStringLiteral("/webApps")));
}

QCoro::Task<Json> FirebaseManagementApi::addAndroidApp(QString projectId, QString packageName,
                                                       QString displayName) const {
    // The app is registered without fingerprints; addSHACertificates adds them later, once the app
    // has an id.
    Json body = {{"displayName", displayName.toStdString()},
                 {"packageName", packageName.toStdString()},
                 {"sha1Hashes", Json::array()},
                 {"sha256Hashes", Json::array()}};
    return m_http.post(projectPath(projectId, QStringLiteral("/androidApps")), std::move(body));
}

QCoro::Task<Json> FirebaseManagementApi::addIosApp(QString projectId, QString bundleId, QString displayName) const {
    Json body = {{"displayName", displayName.toStdString()}, {"bundleId", bundleId.toStdString()}};
    return m_http.post(projectPath(projectId, QStringLiteral("/iosApps")), std::move(body));
}

// A web app is registered by display name alone, with no package name or bundle id as the other
// two have.
QCoro::Task<Json> FirebaseManagementApi::addWebApp(QString projectId, QString displayName) const {
    return m_http.post(projectPath(projectId, QStringLiteral("/webApps")),
                       Json{{"displayName", displayName.toStdString()}});
}

QCoro::Task<Json> FirebaseManagementApi::getAndroidApp(QString projectId, QString appId) const {
    return m_http.get(appPath(projectId, "androidApps", appId, "config"));
}

QCoro::Task<Json> FirebaseManagementApi::getIosApp(QString projectId, QString appId) const {
    return m_http.get(appPath(projectId, "iosApps", appId, "config"));
}

QCoro::Task<Json> FirebaseManagementApi::getWebApp(QString projectId, QString appId) const {
    return m_http.get(appPath(projectId, "webApps", appId, "config"));
}

QCoro::Task<void> FirebaseManagementApi::addSHACertificates(QString projectId, QString appId, QString sha1,
                                                            QString sha256) const {
    return postShaHashes(m_http, appPath(projectId, "androidApps", appId, "sha"), std::move(sha1), std::move(sha256));
}

QCoro::Task<ShaFingerprints> FirebaseManagementApi::getSHACertificates(QString directory, QString keystoreName,
                                                                       QString storePassword) {
    // The password reaches keytool through its environment, not its argument
    // list, which any local user can read while keytool runs.
    static const QString passwordVariable = QStringLiteral("PENDREL_KEYSTORE_PASSWORD");
    // The password is added on top of the application's own variables, so keytool still receives
    // the rest of the environment it is started from.
    TextMap environment = TextMap::fromProcessEnvironment();
    environment.set(passwordVariable, storePassword);
    // The :env suffix tells keytool that the next argument is the name of a variable holding the
    // password, not the password. The alias equals the file name without .jks, so a keystore whose
    // key has another alias fails here.
    const QStringList arguments = {
        QStringLiteral("-list"),          QStringLiteral("-v"),
        QStringLiteral("-keystore"),      directory + u'/' + keystoreName + QStringLiteral(".jks"),
        QStringLiteral("-alias"),         keystoreName,
        QStringLiteral("-storepass:env"), passwordVariable};
    ProcessResult result;
    try {
        result = co_await ChildProcess::collect(ChildCommand::direct(QStringLiteral("keytool"), arguments, environment),
                                                kKeytoolTimeLimit);
    } catch (const ProcessException &error) {
        // Covers the cases where there is no exit code to look at; a keytool that ran and reported
        // an error is handled by the check below.
        throw Exception(QStringLiteral("Failed to run keytool: ") + error.message());
    }
    // Checked before parsing, so that a wrong password or a missing file is reported in keytool's
    // own words and not as a parse failure.
    if (result.exitCode != 0)
        throw Exception(QStringLiteral("Failed to get SHA certificates: ") + result.standardError);
    const std::optional<QString> sha1 = fingerprint(result.standardOutput, QStringLiteral("SHA1"));
    const std::optional<QString> sha256 = fingerprint(result.standardOutput, QStringLiteral("SHA256"));
    // Both fingerprints are required; a listing with only one of them counts as a failure, so
    // callers never get a half-filled result.
    if (!sha1 || !sha256) throw Exception(QStringLiteral("Failed to parse SHA certificates from keystore"));
    co_return ShaFingerprints{*sha1, *sha256};
}
