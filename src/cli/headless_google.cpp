#include "cli/headless_google.h"

#include "cli/console_loading_overlay.h"
#include "base/console.h"
#include "base/errors.h"
#include "platform/keychain_credential_store.h"
#include "platform/qsettings_preferences_store.h"
#include "services/google_sign_in_service.h"

#include <QProcessEnvironment>

namespace {

// Answers the access token given to the command and nothing else; keeps no
// other key and changes nothing.
class GivenTokenStore : public CredentialStore {
public:
    explicit GivenTokenStore(QString token) : m_token(std::move(token)) {}

    QCoro::Task<std::optional<QString>> read(QString key) override {
        if (key == GoogleSignInService::tokenKey) co_return m_token;
        co_return std::nullopt;
    }
    QCoro::Task<void> write(QString, QString) override {
        throw Exception(QStringLiteral("the access token was given through PENDREL_ACCESS_TOKEN; nothing is stored"));
        co_return;
    }
    QCoro::Task<void> remove(QString) override { co_return; }

private:
    QString m_token;
};

// No preferences in memory: a token in the clear from an older release is
// left where it is for the window to move.
class NoPreferences : public PreferencesStore {
public:
    std::optional<QString> value(const QString &) const override { return std::nullopt; }
    void setValue(const QString &, const QString &) override {}
    void remove(const QString &) override {}
};

} // namespace

HeadlessGoogle::HeadlessGoogle(Settings settings)
    : m_settings(std::move(settings)), m_overlay(std::make_unique<ConsoleLoadingOverlay>()) {
    const QString token = QProcessEnvironment::systemEnvironment().value(QStringLiteral("PENDREL_ACCESS_TOKEN"));
    if (!token.isEmpty()) {
        m_credentials = std::make_unique<GivenTokenStore>(token);
        m_preferences = std::make_unique<NoPreferences>();
    } else {
        m_credentials = std::make_unique<KeychainCredentialStore>();
        m_preferences = std::make_unique<QSettingsPreferencesStore>();
    }
}

HeadlessGoogle::~HeadlessGoogle() = default;

GoogleSignInService HeadlessGoogle::signInService() {
    PlatformServices platform;
    platform.credentials = m_credentials.get();
    platform.preferences = m_preferences.get();
    platform.loadingOverlay = m_overlay.get();
    return GoogleSignInService(m_settings, platform, m_pendingSignIn);
}

FirebaseManagementApi HeadlessGoogle::firebaseManagementApi() {
    return FirebaseManagementApi(
        HttpService(m_settings.firebaseManagementUrl + QStringLiteral("/v1beta1"), signInService(), m_settings.httpTimeout),
        *m_overlay);
}

FcmService HeadlessGoogle::fcmService() { return FcmService(m_settings.fcmUrl, signInService()); }
