#pragma once

#include "services/google_sign_in_service.h"

#include <QCoro/QCoroTask>
#include <exception>

class LoadingOverlay;
class MessageDialogs;
class UserNotifier;

// Recovers from a sign-in that no longer works: signs the user out and asks
// them to sign in again; and tells the user when Google could not be reached
// at all, which leaves the sign-in as it is. `user`, `dialogs` and `overlay`
// must outlive the handler and the dialogs it opens.
class GlobalErrorHandler {
public:
    GlobalErrorHandler(GoogleSignInService signIn, UserNotifier &user, MessageDialogs &dialogs,
                       LoadingOverlay *overlay);

    // Signs the user out (every stored copy of the token goes), then shows the
    // modal "Session Expired" dialog whose "Sign In" action starts a new
    // sign-in; returns once the dialog is up. Several calls each open their
    // own dialog. Only for a request that Google answered with 401.
    QCoro::Task<void> handle401Error() const;
    // Any other failed request: an error toast saying that Google could not
    // be reached and why; the token is kept.
    void handleUnreachable(const QString &reason) const;
    // One of the two above, by the kind of failure.
    QCoro::Task<void> handleRequestFailure(bool unauthorized, QString reason) const;

    // True for an HTTP answer 401: Google no longer takes the access token.
    // Nothing else (no network, a time-out, 403, 404, 5xx) says that a session ended.
    static bool endsSession(const std::exception &error);

private:
    GoogleSignInService m_signIn;
    UserNotifier *m_user;
    MessageDialogs *m_dialogs;
    LoadingOverlay *m_overlay;
};
