#include "services/network_access.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

namespace {

QPointer<QNetworkAccessManager> manager;

// Runs first thing in the application object's destructor. Left to the
// application's children, the manager would go after the application has
// cleared itself, while the manager's own network thread may still deliver
// an event through it: a crash at exit.
void deleteManager() { delete manager; }

} // namespace

QNetworkAccessManager &networkAccess() {
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        qAddPostRoutine(deleteManager);
    }
    return *manager;
}
