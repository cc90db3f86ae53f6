#pragma once

#include "services/google_sign_in_service.h"

#include <QCoro/QCoroTask>

class MessageDialogs;
class UserNotifier;

// Recovers from a sign-in that no longer works: signs the user out and asks
// them to sign in again. `user` and `dialogs` must outlive the handler and
// the dialogs it opens.
class GlobalErrorHandler {
public:
    GlobalErrorHandler(GoogleSignInService signIn, UserNotifier &user, MessageDialogs &dialogs);

    // Clears `auth_token`, then shows the modal "Session Expired" dialog whose
    // "Sign In" action starts a new sign-in; returns once the dialog is up.
    // Several calls each open their own dialog.
    QCoro::Task<void> handle401Error() const;

private:
    GoogleSignInService m_signIn;
    UserNotifier *m_user;
    MessageDialogs *m_dialogs;
};
