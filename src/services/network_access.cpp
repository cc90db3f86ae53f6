#include "services/network_access.h"

#include "base/settings.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

QNetworkAccessManager &networkAccess() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        // Requests that do not set their own limit get the configured one.
        manager->setTransferTimeout(static_cast<int>(Settings::fromEnvironment().httpTimeout.count()));
    }
    return *manager;
}
