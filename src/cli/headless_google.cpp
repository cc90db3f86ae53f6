/*
 * Builds Google clients that send one fixed access token, by giving the usual sign-in service
 * substitute stores. open() reads the token, the constructor wraps it in a GivenTokenStore, and
 * signInService() connects the stores and the console overlay to the service each client uses.
 */
#include "cli/headless_google.h"

#include "cli/access_token.h"
#include "cli/console_loading_overlay.h"
#include "base/console.h"
#include "base/errors.h"
#include "services/google_sign_in_service.h"

namespace {

// Answers the command's access token and nothing else; keeps no other key
// and changes nothing.
class GivenTokenStore : public CredentialStore {
public:
    explicit GivenTokenStore(QString token) : m_token(std::move(token)) {}

    QCoro::Task<std::optional<QString>> read(QString key) override {
        if (key == GoogleSignInService::tokenKey) co_return QString(m_token); // a copy: see base/coroutines.md
        co_return std::nullopt;
    }
    QCoro::Task<void> write(QString, QString) override {
        throw Exception(QStringLiteral("a headless command stores no access token"));
        // Never reached, but it makes this function a coroutine, so the exception goes to whoever
        // awaits the task instead of leaving the call itself.
        co_return;
    }
    // Does nothing, so the token is still answered by a later read().
    QCoro::Task<void> remove(QString) override { co_return; }

private:
    QString m_token;
};

// No preferences: the token was already read by AccessToken, which also
// moves one kept in the clear by an older release.
class NoPreferences : public PreferencesStore {
public:
    std::optional<QString> value(const QString &) const override { return std::nullopt; }
    void setValue(const QString &, const QString &) override {}
    void remove(const QString &) override {}
};

} // namespace

QCoro::Task<std::unique_ptr<HeadlessGoogle>> HeadlessGoogle::open(Settings settings) {
    const QString token = co_await AccessToken::read();
    co_return std::make_unique<HeadlessGoogle>(token, std::move(settings));
}

HeadlessGoogle::HeadlessGoogle(QString token, Settings settings)
    : m_settings(std::move(settings)), m_credentials(std::make_unique<GivenTokenStore>(std::move(token))),
      m_preferences(std::make_unique<NoPreferences>()), m_overlay(std::make_unique<ConsoleLoadingOverlay>()) {}

HeadlessGoogle::~HeadlessGoogle() = default;

GoogleSignInService HeadlessGoogle::signInService() {
    PlatformServices platform;
    // These are plain pointers; ownership stays with this object's members.
    platform.credentials = m_credentials.get();
    platform.preferences = m_preferences.get();
    platform.loadingOverlay = m_overlay.get();
    // Each call makes a new service, but all of them are given the same m_pendingSignIn.
    return GoogleSignInService(m_settings, platform, m_pendingSignIn);
}

FirebaseManagementApi HeadlessGoogle::firebaseManagementApi() {
    return FirebaseManagementApi(
        HttpService(m_settings.firebaseManagementUrl + QStringLiteral("/v1beta1"), signInService(), m_settings.http),
        *m_overlay);
}

FcmService HeadlessGoogle::fcmService() { return FcmService(m_settings.fcmUrl, signInService(), m_settings.http); }
