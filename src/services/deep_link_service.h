#pragma once

#include "services/google_clients.h"

#include <QObject>
#include <QUrl>
#include <optional>

class DeepLinkReceiver;

// Takes the access token out of the deep links that answer a sign-in and
// stores it under both sign-in keys, signing the user in. A link is trusted
// only as the answer to a sign-in this Pendrel started (see PendingSignIn);
// any other is ignored with a console line that never shows the link.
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
    std::optional<GoogleClients> m_clients;
};
