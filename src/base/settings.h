#pragma once

#include "base/http_limits.h"

#include <QProcessEnvironment>
#include <QString>

// Deployment settings, read once at start from PENDREL_* environment
// variables. Pendrel has no configuration file; every value has a default.
//
//   PENDREL_DOCUMENTS_DIR                the store and icon files (default: the user's Documents folder)
//   PENDREL_OAUTH_CLIENT_ID              the OAuth client registered with Google
//   PENDREL_OAUTH_AUTH_URL               Google's authorisation endpoint
//   PENDREL_REDIRECT_URI                 the page that turns Google's answer into a sample:// link
//   PENDREL_ALLOW_LINKS_WITHOUT_STATE    "1": take sign-in links without `state` (an older redirect page)
//   PENDREL_TEMPLATE_REPO                the template project cloned by the set-up pipeline
//   PENDREL_CLOUD_RESOURCE_MANAGER_URL   Cloud Resource Manager host (the callers add /v1)
//   PENDREL_FIREBASE_MANAGEMENT_URL      Firebase Management host (the callers add /v1beta1)
//   PENDREL_IDENTITY_TOOLKIT_URL         Identity Toolkit host (the callers add /v2/projects, /admin/v2/projects)
//   PENDREL_FCM_URL                      FCM HTTP v1 base, up to and including /v1/projects
//   PENDREL_HTTP_TIMEOUT_MS              how long an HTTP request may go without progress (default 30000)
//   PENDREL_HTTP_DEADLINE_MS             how long an HTTP request may take in all (default 120000)
//
// The two limits are whole numbers of milliseconds from 1 to 3600000 (an
// hour); fromEnvironment() throws Exception, naming the variable, for any
// other value.
struct Settings {
    QString documentsDir;
    QString oauthClientId;
    QString oauthAuthUrl;
    QString redirectUri;
    bool allowLinksWithoutState = false;
    QString templateRepo;
    QString cloudResourceManagerUrl;
    QString firebaseManagementUrl;
    QString identityToolkitUrl;
    QString fcmUrl;
    HttpLimits http;

    static Settings fromEnvironment(const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
};
