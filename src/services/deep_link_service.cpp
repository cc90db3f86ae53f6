#include "services/deep_link_service.h"

#include "platform/deep_link_receiver.h"
#include "providers/user_provider.h"
#include "base/console.h"
#include "platform/message_dialogs.h"
#include "services/pending_sign_in.h"

#include <QCoreApplication>
#include <QUrlQuery>

namespace {

// The two stores run side by side and nobody waits for them; saveToken
// prints its own failures.
QCoro::Task<void> storeInSignInService(GoogleSignInService signIn, QString token) {
    try {
        co_await signIn.saveToken(token);
    } catch (const std::exception &) {
    }
}

QCoro::Task<void> storeInUserState(UserNotifier *user, QString token) {
    try {
        co_await user->setToken(token);
    } catch (const std::exception &) {
    }
}

struct Refusal {
    const char *console;  // never the link itself: it may carry a token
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
    return {};
}

} // namespace

DeepLinkService::DeepLinkService(QObject *parent) : QObject(parent) {}

DeepLinkService &DeepLinkService::instance() {
    static DeepLinkService *service = new DeepLinkService(QCoreApplication::instance());
    return *service;
}

void DeepLinkService::initDeepLinks(DeepLinkReceiver &receiver, GoogleClients clients) {
    if (m_clients) return;
    m_clients = std::move(clients);
    connect(&receiver, &DeepLinkReceiver::linkReceived, this, &DeepLinkService::handleDeepLink);
    receiver.start();
}

void DeepLinkService::handleDeepLink(const QUrl &uri) {
    if (!m_clients || uri.scheme() != u"sample") return;
    const QUrlQuery query(uri);
    const QString token = query.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
    if (token.isEmpty()) return;
    std::optional<QString> state;
    if (query.hasQueryItem(QStringLiteral("state")))
        state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const PendingSignIn::Verdict verdict =
        m_clients->pendingSignIn().accept(state, m_clients->settings().allowLinksWithoutState);
    if (verdict != PendingSignIn::Verdict::Accepted) return refuse(verdict);
    storeInSignInService(m_clients->signInService(), token);
    storeInUserState(&m_clients->user(), token);
}

void DeepLinkService::refuse(PendingSignIn::Verdict verdict) {
    const Refusal refusal = refusalOf(verdict);
    printToConsole(QString::fromUtf8(refusal.console));
    MessageDialogs *dialogs = m_clients->platform().dialogs;
    if (!dialogs) return;
    const GoogleSignInService signIn = m_clients->signInService();
    dialogs->show(MessageDialogs::Dialog{
        .title = QStringLiteral("Sign-in Not Completed"),
        .content = QString::fromUtf8(refusal.user),
        .actionLabel = refusal.offerSignIn ? QStringLiteral("Sign In") : QStringLiteral("OK"),
        .dismissibleByOutsideClick = true,
        .onAction = refusal.offerSignIn ? std::function<void()>([signIn] { signIn.startSignIn(); }) : nullptr,
    });
}
