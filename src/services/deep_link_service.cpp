/*
 * Turns an incoming link into a stored Google token or a message about why there is none.
 * handleDeepLink parses the link, has the pending sign-in judge its state and closes the prompt;
 * it then starts both token stores, or reports through refuse or tellRefusedByGoogle, which share
 * the dialog in tellNotCompleted. The clients kept by initDeepLinks are the only state, and a link
 * handled before they are set is dropped.
 */
#include "services/deep_link_service.h"

#include "platform/deep_link_receiver.h"
#include "providers/user_provider.h"
#include "base/console.h"
#include "platform/message_dialogs.h"
#include "platform/sign_in_prompt.h"
#include "services/pending_sign_in.h"
#include "services/sign_in_answer.h"

#include <QCoreApplication>

namespace {

// The two stores run side by side and nobody waits for them; saveToken
// prints its own failures.
QCoro::Task<void> storeInSignInService(GoogleSignInService signIn, QString token) {
    // The service and the token are parameters by value, so the coroutine keeps its own copies
    // after handleDeepLink has returned.
    try {
        co_await signIn.saveToken(token);
    } catch (const std::exception &) {
    }
}

// The token is a copy, but user is a plain pointer: the notifier has to live until setToken has
// finished.
QCoro::Task<void> storeInUserState(UserNotifier *user, QString token) {
    try {
        co_await user->setToken(token);
    } catch (const std::exception &) {
    }
}

// The texts point to string literals, so they stay valid however long a Refusal is kept.
struct Refusal {
    const char *console; // never the link itself: it may carry a token
    const char *user;
    bool offerSignIn;
};

Refusal refusalOf(PendingSignIn::Verdict verdict) {
    switch (verdict) {
    case PendingSignIn::Verdict::NotPending:
        return {"Ignored a sign-in link: no sign-in started by Pendrel is pending",
                "Pendrel received a Google sign-in link, but no sign-in was started from this window, so it "
                "was ignored. To connect Google, use \"Connect Google\" in the menu.",
                false};
    case PendingSignIn::Verdict::Expired:
        return {"Ignored a sign-in link: it answers a sign-in that has expired",
                "Google's answer came too late: the sign-in was started more than 15 minutes ago, so it was "
                "not completed. Please sign in again.",
                true};
    case PendingSignIn::Verdict::StateMismatch:
        return {"Ignored a sign-in link: its state does not match the pending sign-in",
                "The sign-in link does not belong to the sign-in started from this window, so it was ignored. "
                "Please sign in again.",
                true};
    case PendingSignIn::Verdict::MissingState:
        return {"Ignored a sign-in link: it carries no state",
                "The sign-in link carries no state value, so Pendrel cannot tell that it answers its own "
                "sign-in, and it was ignored. The redirect page may be an older one that drops the state. "
                "Please sign in again.",
                true};
    case PendingSignIn::Verdict::Accepted:
        break;
    }
    // Reached for Accepted, which handleDeepLink does not pass to refuse; the texts are null here.
    return {};
}

} // namespace

DeepLinkService::DeepLinkService(QObject *parent) : QObject(parent) {}

// The application object becomes the parent, so it has to exist before the first call.
DeepLinkService &DeepLinkService::instance() {
    static DeepLinkService *service = new DeepLinkService(QCoreApplication::instance());
    return *service;
}

void DeepLinkService::initDeepLinks(DeepLinkReceiver &receiver, GoogleClients clients) {
    // A second connect would make every link be handled twice.
    if (m_clients) return;
    // Set before the receiver starts, so a link delivered during start() already finds the
    // clients.
    m_clients = std::move(clients);
    connect(&receiver, &DeepLinkReceiver::linkReceived, this, &DeepLinkService::handleDeepLink);
    receiver.start();
}

void DeepLinkService::handleDeepLink(const QUrl &uri) {
    if (!m_clients) return;
    const std::optional<SignInAnswer> answer = SignInAnswer::of(uri);
    if (!answer) return;
    // The verdict comes before the error and the token are used, so a link that is not accepted
    // can neither store its token nor show its own error text.
    const PendingSignIn::Verdict verdict =
        m_clients->pendingSignIn().accept(answer->state, m_clients->settings().allowLinksWithoutState);
    // The wait is over either way: signed in, or told why not.
    if (SignInPrompt *prompt = m_clients->platform().signInPrompt) prompt->close();
    if (verdict != PendingSignIn::Verdict::Accepted) return refuse(verdict);
    if (!answer->error.isEmpty()) return tellRefusedByGoogle(answer->error);
    // QCoro tasks start at once, and dropping the returned task does not cancel it.
    storeInSignInService(m_clients->signInService(), answer->token);
    storeInUserState(&m_clients->user(), answer->token);
}

void DeepLinkService::refuse(PendingSignIn::Verdict verdict) {
    const Refusal refusal = refusalOf(verdict);
    printToConsole(QString::fromUtf8(refusal.console));
    tellNotCompleted(QString::fromUtf8(refusal.user), refusal.offerSignIn);
}

void DeepLinkService::tellRefusedByGoogle(const QString &error) {
    printToConsole(QStringLiteral("Google refused the sign-in: ") + error);
    tellNotCompleted(QStringLiteral("Google did not sign you in (%1). Please sign in again.").arg(error), true);
}

void DeepLinkService::tellNotCompleted(const QString &content, bool offerSignIn) {
    MessageDialogs *dialogs = m_clients->platform().dialogs;
    if (!dialogs) return;
    // The button's action captures this copy, so it does not depend on this call still running.
    const GoogleSignInService signIn = m_clients->signInService();
    dialogs->show(MessageDialogs::Dialog{
        .title = QStringLiteral("Sign-in Not Completed"),
        .content = content,
        .actionLabel = offerSignIn ? QStringLiteral("Sign In") : QStringLiteral("OK"),
        .dismissibleByOutsideClick = true,
        .onAction = offerSignIn ? std::function<void()>([signIn] { signIn.startSignIn(); }) : nullptr,
    });
}
