#pragma once

#include "base/settings.h"
#include "platform/credential_store.h"
#include "platform/loading_overlay.h"
#include "platform/preferences_store.h"
#include "services/fcm_service.h"
#include "services/firebase_management_api.h"
#include "services/pending_sign_in.h"

#include <memory>

// The Google clients of a headless command. The access token comes from
// PENDREL_ACCESS_TOKEN when that is set (nothing is then read from or written
// to the credential store), else from the credential store where the window
// keeps it. Progress that the window would show in its overlay goes to the
// console. Neither the token nor anything derived from it is ever printed.
// Must outlive every client and task made from it.
class HeadlessGoogle {
public:
    explicit HeadlessGoogle(Settings settings = Settings::fromEnvironment());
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
