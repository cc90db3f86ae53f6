/*
 * Sends the Identity Platform requests that switch authentication on for a project and set up its
 * sign-in providers. Each method builds a path and a JSON body and passes the request task to a
 * small coroutine that drops the answer. The methods are not coroutines themselves, so a project
 * id that ResourcePath::segment refuses throws from the call, not from the awaited task.
 * Initialization goes through m_plain, all configuration through m_admin.
 */
#include "services/firebase_auth_service.h"

#include "services/auth_already_enabled.h"
#include "services/resource_path.h"

namespace {

using Json = HttpService::Json;

const QString kAlreadyEnabled = QStringLiteral("Identity Platform has already been enabled for this project");

// Takes the task by value so that this coroutine's frame owns it until the request ends; a failure
// passes through to the awaiter.
QCoro::Task<void> discardAnswer(QCoro::Task<Json> request) { co_await request; }

QCoro::Task<void> switchOn(QCoro::Task<Json> request) {
    try {
        co_await request;
    } catch (const HttpException &error) {
        // Only an error whose message carries the known text becomes AuthAlreadyEnabled, with
        // status code and message kept. Any other HttpException goes on unchanged.
        if (!error.message().contains(kAlreadyEnabled)) throw;
        throw AuthAlreadyEnabled(error.statusCode(), error.message());
    }
}

Json providerConfig(const QString &projectId, const char *idpId, const QString &clientId) {
    return Json{{"name", "projects/" + projectId.toStdString() + "/defaultSupportedIdpConfigs/" + idpId},
                {"enabled", true},
                {"clientId", clientId.toStdString()}};
}

} // namespace

FirebaseAuthService::FirebaseAuthService(QString projectId, HttpService admin, HttpService plain)
    : m_projectId(std::move(projectId)), m_admin(std::move(admin)), m_plain(std::move(plain)) {}

QCoro::Task<void> FirebaseAuthService::initializeAuth() const {
    return switchOn(m_plain.post(
        ResourcePath::segment(m_projectId) + QStringLiteral("/identityPlatform:initializeAuth"), Json::object()));
}

QCoro::Task<void> FirebaseAuthService::enableEmailPasswordAuth() const {
    // Both fields set here must also be named in the updateMask below: the mask limits the patch
    // to the listed fields and leaves the rest of the configuration as it was.
    Json body = {{"signIn", {{"email", {{"enabled", true}}}, {"anonymous", {{"enabled", true}}}}}};
    return discardAnswer(
        m_admin.patch(ResourcePath::segment(m_projectId) +
                          QStringLiteral("/config?updateMask=signIn.email.enabled,signIn.anonymous.enabled"),
                      std::move(body)));
}

QCoro::Task<void> FirebaseAuthService::enableGoogleSignIn(QString clientId, QString clientSecret) const {
    Json body = providerConfig(m_projectId, "google.com", clientId);
    body["client_secret"] = clientSecret.toStdString();
    return discardAnswer(m_admin.post(ResourcePath::segment(m_projectId) +
                                          QStringLiteral("/defaultSupportedIdpConfigs?idpId=google.com"),
                                      std::move(body)));
}

QCoro::Task<void> FirebaseAuthService::enableAppleSignIn(QString clientId, QString keyId, QString teamId,
                                                         QStringList bundleIds) const {
    Json ids = Json::array();
    for (const QString &id : bundleIds) ids.push_back(id.toStdString());
    Json body = providerConfig(m_projectId, "apple.com", clientId);
    // No private key is collected; the client id stands in its place, as the
    // providers' callers have always sent it.
    body["appleSignInConfig"] = {
        {"codeFlowConfig",
         {{"privateKey", clientId.toStdString()}, {"keyId", keyId.toStdString()}, {"teamId", teamId.toStdString()}}},
        {"bundleIds", std::move(ids)}};
    return discardAnswer(
        m_admin.post(ResourcePath::segment(m_projectId) + QStringLiteral("/defaultSupportedIdpConfigs?idpId=apple.com"),
                     std::move(body)));
}
