/*
 * Builds each Google client on demand from the stored settings and platform pointers. The clients
 * that go through httpService() get a fresh sign-in service with it, and the FCM client is handed
 * one directly.
 */
#include "services/google_clients.h"

GoogleClients::GoogleClients(Settings settings, PlatformServices platform, PendingSignIn &pendingSignIn,
                             UserNotifier &user, std::chrono::milliseconds pollPeriod)
    : m_settings(std::move(settings)), m_platform(platform), m_pendingSignIn(&pendingSignIn), m_user(&user),
      m_pollPeriod(pollPeriod) {}

GoogleSignInService GoogleClients::signInService() const {
    return GoogleSignInService(m_settings, m_platform, *m_pendingSignIn);
}

// The dialogs are dereferenced and must exist; the overlay goes on as a pointer and may be null,
// in which case the handler only prints.
GlobalErrorHandler GoogleClients::errorHandler() const {
    return GlobalErrorHandler(signInService(), *m_user, *m_platform.dialogs, m_platform.loadingOverlay);
}

HttpService GoogleClients::httpService(QString baseUrl) const {
    return HttpService(std::move(baseUrl), signInService(), m_settings.http);
}

// Here the overlay is dereferenced, so it must exist. The version is appended with its own slash,
// so the host setting must not end in one.
GcpProjectApi GoogleClients::gcpProjectApi() const {
    return GcpProjectApi(httpService(m_settings.cloudResourceManagerUrl + QStringLiteral("/v1")),
                         *m_platform.loadingOverlay, m_pollPeriod);
}

FirebaseManagementApi GoogleClients::firebaseManagementApi() const {
    return FirebaseManagementApi(httpService(m_settings.firebaseManagementUrl + QStringLiteral("/v1beta1")),
                                 *m_platform.loadingOverlay, m_pollPeriod);
}

FirebaseAuthService GoogleClients::firebaseAuthService(QString projectId) const {
    return FirebaseAuthService(std::move(projectId),
                               httpService(m_settings.identityToolkitUrl + QStringLiteral("/admin/v2/projects")),
                               httpService(m_settings.identityToolkitUrl + QStringLiteral("/v2/projects")));
}

FcmService GoogleClients::fcmService() const { return FcmService(m_settings.fcmUrl, signInService(), m_settings.http); }
