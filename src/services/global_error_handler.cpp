/*
 * Sorts failed requests into two outcomes: a 401 clears the token and opens a sign-in dialog,
 * while any other failure is only reported. handleRequestFailure() branches on a flag from its
 * caller, and endsSession() is the matching test for an exception.
 */
#include "services/global_error_handler.h"

#include "platform/loading_overlay.h"
#include "platform/message_dialogs.h"
#include "providers/user_provider.h"
#include "base/console.h"
#include "base/errors.h"

namespace {

// Takes its own copy of the sign-in service and plain pointers, so it can finish after a temporary
// GlobalErrorHandler is gone.
QCoro::Task<void> recover(GoogleSignInService signIn, UserNotifier *user, MessageDialogs *dialogs) {
    try {
        co_await user->clearToken();
    } catch (const std::exception &error) {
        // The user still has to sign in again, so the dialog is shown anyway.
        printToConsole(QStringLiteral("Error clearing token: ") + errorText(error));
    }
    // Shown only once the clearing has ended, so it cannot wipe a token that the new sign-in
    // brings.
    dialogs->show(MessageDialogs::Dialog{
        .title = QStringLiteral("Session Expired"),
        .content = QStringLiteral("Your session has expired. Please sign in again."),
        .actionLabel = QStringLiteral("Sign In"),
        .dismissibleByOutsideClick = false,
        .onAction = [signIn] { signIn.startSignIn(); },
    });
}

} // namespace

GlobalErrorHandler::GlobalErrorHandler(GoogleSignInService signIn, UserNotifier &user, MessageDialogs &dialogs,
                                       LoadingOverlay *overlay)
    : m_signIn(std::move(signIn)), m_user(&user), m_dialogs(&dialogs), m_overlay(overlay) {}

QCoro::Task<void> GlobalErrorHandler::handle401Error() const { return recover(m_signIn, m_user, m_dialogs); }

bool GlobalErrorHandler::endsSession(const std::exception &error) {
    // The pointer form of the cast gives null for an exception of another type, which then answers
    // false.
    const auto *http = dynamic_cast<const HttpException *>(&error);
    return http && http->statusCode() == 401;
}

void GlobalErrorHandler::handleUnreachable(const QString &reason) const {
    const QString message = QStringLiteral("Google cannot be reached (you are still signed in): ") + reason;
    printToConsole(message);
    if (m_overlay) m_overlay->showError(message);
}

QCoro::Task<void> GlobalErrorHandler::handleRequestFailure(bool unauthorized, QString reason) const {
    if (unauthorized) co_return co_await handle401Error();
    handleUnreachable(reason);
}
