#pragma once

#include "platform/platform_services.h"
#include "base/settings.h"
#include "services/fcm_service.h"
#include "services/firebase_auth_service.h"
#include "services/firebase_management_api.h"
#include "services/gcp_project_api.h"
#include "services/global_error_handler.h"
#include "services/google_sign_in_service.h"
#include "services/http_service.h"
#include "services/operation_poller.h"

class PendingSignIn;
class UserNotifier;

// The application's access to the Google side: settings, platform facilities,
// the pending sign-ins and the user state. Each call builds fresh clients with
// the base URLs from the settings; nothing is shared or cached between them.
// Non-owning: the platform objects, `pendingSignIn` and `user` must outlive
// this object and every client built from it. Copies are cheap.
class GoogleClients {
public:
    GoogleClients(Settings settings, PlatformServices platform, PendingSignIn &pendingSignIn, UserNotifier &user,
                  std::chrono::milliseconds pollPeriod = OperationPoller::defaultPeriod);

    const Settings &settings() const { return m_settings; }
    const PlatformServices &platform() const { return m_platform; }
    PendingSignIn &pendingSignIn() const { return *m_pendingSignIn; }
    UserNotifier &user() const { return *m_user; }

    GoogleSignInService signInService() const;
    GlobalErrorHandler errorHandler() const;
    // An HttpService over any base URL (no trailing slash).
    HttpService httpService(QString baseUrl) const;
    // Over the Cloud Resource Manager host + /v1.
    GcpProjectApi gcpProjectApi() const;
    // Over the Firebase Management host + /v1beta1.
    FirebaseManagementApi firebaseManagementApi() const;
    // Over the Identity Toolkit host + /admin/v2/projects and + /v2/projects.
    FirebaseAuthService firebaseAuthService(QString projectId) const;
    // Over the FCM base (through /v1/projects).
    FcmService fcmService() const;

private:
    Settings m_settings;
    PlatformServices m_platform;
    PendingSignIn *m_pendingSignIn;
    UserNotifier *m_user;
    std::chrono::milliseconds m_pollPeriod;
};
