#include "services/deep_link_service.h"

#include "platform/deep_link_receiver.h"
#include "providers/user_provider.h"
#include "base/console.h"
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
    switch (m_clients->pendingSignIn().accept(state)) {
    case PendingSignIn::Verdict::NotPending:
        printToConsole(QStringLiteral("Ignored a sign-in link: no sign-in started by Pendrel is pending"));
        return;
    case PendingSignIn::Verdict::StateMismatch:
        printToConsole(QStringLiteral("Ignored a sign-in link: its state does not match the pending sign-in"));
        return;
    case PendingSignIn::Verdict::Accepted:
        break;
    }
    storeInSignInService(m_clients->signInService(), token);
    storeInUserState(&m_clients->user(), token);
}
