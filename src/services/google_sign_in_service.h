#pragma once

#include "models/google_sign_in_args.h"
#include "platform/platform_services.h"
#include "base/settings.h"
#include "platform/token_storage.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <optional>

class PendingSignIn;

// Starts the OAuth implicit flow in the system browser and keeps the access
// token that the deep link brings back (stored under `google_access_token`).
// Holds no state of its own: make a new one wherever one is needed; copies
// are cheap. Needs platform.urlOpener, platform.credentials and
// platform.preferences; `pendingSignIn` and the platform objects must outlive
// every task started here.
class GoogleSignInService {
public:
    inline static const QString &tokenKey = TokenStorage::apiTokenKey;

    GoogleSignInService(Settings settings, PlatformServices platform, PendingSignIn &pendingSignIn);

    // Opens the authorisation page and returns; the token arrives later by the
    // deep link. Where the platform has a sign-in prompt, it shows the address
    // and the waiting state (whether or not a browser took the address), and
    // its cancel ends the pending sign-in. Without one, throws
    // Exception("Could not launch URL") when the browser could not be opened,
    // after printing it to the console.
    QCoro::Task<void> signIn() const;
    // signIn() for a caller that does not wait, such as a dialog's action:
    // its failure has been printed already and goes no further.
    void startSignIn() const;
    // The stored token, or nothing. Never throws: a storage failure is
    // printed and counts as no token.
    QCoro::Task<std::optional<QString>> getToken() const;
    // The token to send with a request: throws Exception("No access token
    // available") when none is stored or the stored one is empty, so a
    // request never goes out with an empty bearer token.
    QCoro::Task<QString> requireToken() const;
    // Throws the store's Exception (after printing it) when it cannot write.
    QCoro::Task<void> saveToken(QString token) const;

    // The steps of the authorisation request.
    GoogleSignInArgs createSignInArgs(QString state) const;
    QUrl buildAuthUri(const GoogleSignInArgs &args) const;
    // 32 characters from a cryptographically secure generator.
    static QString generateNonce();

private:
    Settings m_settings;
    PlatformServices m_platform;
    PendingSignIn *m_pendingSignIn;
};
