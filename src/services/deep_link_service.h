#pragma once

#include "services/google_clients.h"
#include "services/pending_sign_in.h"

#include <QObject>
#include <QUrl>
#include <optional>

class DeepLinkReceiver;

// Takes the access token out of the deep links that answer a sign-in and
// stores it under both sign-in keys, signing the user in. A link is trusted
// only as the answer to a sign-in this Pendrel started (see PendingSignIn);
// any other is ignored with a console line and a dialog telling the user why
// the sign-in did not complete; neither shows the link or its token. A
// trusted link that carries Google's refusal (`error`) ends the sign-in with a
// dialog that names it. Any of these ends the sign-in prompt's wait.
class DeepLinkService : public QObject {
    Q_OBJECT

public:
    explicit DeepLinkService(QObject *parent = nullptr);

    // The one instance of the run, created on first use.
    static DeepLinkService &instance();

    // Subscribes to the receiver's links for the rest of the run and starts
    // the receiver; later calls do nothing. `receiver` must outlive this.
    void initDeepLinks(DeepLinkReceiver &receiver, GoogleClients clients);
    // One incoming link; initDeepLinks must have run.
    void handleDeepLink(const QUrl &uri);

private:
    void refuse(PendingSignIn::Verdict verdict);
    void tellRefusedByGoogle(const QString &error);
    void tellNotCompleted(const QString &content, bool offerSignIn);

    std::optional<GoogleClients> m_clients;
};
