#pragma once

#include "base/settings.h"
#include "platform/credential_store.h"
#include "platform/loading_overlay.h"
#include "platform/preferences_store.h"
#include "services/fcm_service.h"
#include "services/firebase_management_api.h"
#include "services/pending_sign_in.h"

#include <QCoro/QCoroTask>
#include <memory>

// The Google clients of a headless command, sending the access token that
// AccessToken::read() found (nothing is written to any store). Progress that
// the window would show in its overlay goes to the console. Neither the token
// nor anything derived from it is ever printed. Must outlive every client and
// task made from it.
class HeadlessGoogle {
public:
    // Reads the token first: without one this throws AccessToken's message
    // before any request is made.
    static QCoro::Task<std::unique_ptr<HeadlessGoogle>> open(Settings settings = Settings::fromEnvironment());
    HeadlessGoogle(QString token, Settings settings);
    ~HeadlessGoogle();
    HeadlessGoogle(const HeadlessGoogle &) = delete;
    HeadlessGoogle &operator=(const HeadlessGoogle &) = delete;

    FirebaseManagementApi firebaseManagementApi();
    FcmService fcmService();

private:
    GoogleSignInService signInService();

    Settings m_settings;
    std::unique_ptr<CredentialStore> m_credentials;
    std::unique_ptr<PreferencesStore> m_preferences;
    std::unique_ptr<LoadingOverlay> m_overlay;
    PendingSignIn m_pendingSignIn;
};
