/*
 * Joins the platform selector, the project info and the apps list around one FirebaseService. A
 * chosen platform flows from the selector through setPlatform to the other two. Requests come back
 * as signals: the picker and an app's config open as routes, while creating an app goes to the
 * service, whose appCreated signal later refreshes the list.
 */
#include "screens/project_details/sections/firebase_config/firebase_config_section.h"

#include "screens/project_details/section_page.h"
#include "kit/router.h"
#include "kit/snack_bar_host.h"
#include "screens/project_details/section_context.h"
#include "screens/project_details/sections/firebase_config/firebase_apps_list.h"
#include "screens/project_details/sections/firebase_config/firebase_project_info.h"
#include "screens/project_details/sections/firebase_config/platform_selector.h"
#include "screens/shared/section_card.h"
#include "services/app_context.h"
#include "services/connection_check.h"
#include "services/firebase_service.h"
#include "theme/theme_metrics.h"

#include <QUrl>
#include <QVBoxLayout>

namespace {

// One segment of a location; the route decodes it again.
QString segment(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text, ":@")); }

} // namespace

// The members are initialised in the order the class declares them: m_platform and m_service must
// come before the widgets built from them. The widgets start without a parent and get one when
// they are added to the layouts.
FirebaseConfigSection::FirebaseConfigSection(const SectionContext &context, QWidget *parent)
    : QScrollArea(parent), m_context(context.app),
      m_service(new FirebaseService(context.project, context.environment, context.app.google().firebaseManagementApi(),
                                    *context.app.platform.loadingOverlay, OperationPoller::defaultPeriod, this)),
      m_selector(new PlatformSelector(m_platform)), m_info(new FirebaseProjectInfo(*m_service, m_platform)),
      m_apps(new FirebaseAppsList(*m_service, m_platform)) {
    QVBoxLayout *column = makeSectionPage(*this);
    column->setSpacing(ThemeMetrics::padding * 2);
    auto *card = new SectionCard(QStringLiteral("Firebase Configuration"));
    card->body()->addWidget(m_selector);
    card->body()->addWidget(m_info);
    column->addWidget(card);
    column->addWidget(m_apps);
    column->addStretch();

    connect(m_selector, &PlatformSelector::platformChosen, this, &FirebaseConfigSection::setPlatform);
    // The route needs the project's store key, which is dereferenced here, so the project must
    // already have one.
    connect(m_info, &FirebaseProjectInfo::configureRequested, this, [this] {
        const ProjectPtr &project = m_service->project();
        m_context.router->push(
            QStringLiteral("/firebase/%1/%2").arg(*project->storeKey()).arg(environmentName(m_service->environment())));
    });
    // Reads m_platform at the click, so the new app is for the platform chosen by then.
    connect(m_info, &FirebaseProjectInfo::createRequested, this, [this] { m_service->createNewConfig(m_platform); });
    connect(m_apps, &FirebaseAppsList::viewConfigRequested, this, &FirebaseConfigSection::openConfig);
    connect(m_service, &FirebaseService::appCreated, this, &FirebaseConfigSection::showCreatedApp);
    // The QPointer turns null when the section is destroyed, which can happen before the check
    // ends.
    runConnectionCheck(context.app.google(), QPointer<QObject>(this), false);
}

// The drop-down also reports an item that is chosen again; returning early spares a needless
// reload.
void FirebaseConfigSection::setPlatform(const QString &platform) {
    if (platform == m_platform) return;
    m_platform = platform;
    m_info->setPlatform(platform);
    m_apps->setPlatform(platform);
}

// The user can switch platform while an app is being registered. If an iOS app arrives while
// Android is shown, the list stays as it is, but the message still appears.
void FirebaseConfigSection::showCreatedApp(const QString &platform, const QString &displayName) {
    if (platform == m_platform) m_apps->reload();
    SnackBarHost::of(this)->showMessage(
        QStringLiteral("%1 app \"%2\" created").arg(FirebaseService::platformLabel(platform), displayName),
        SnackBarHost::Kind::Success);
}

void FirebaseConfigSection::openConfig(const QString &appId) {
    const std::optional<QString> projectId = m_service->getFirebaseProjectId();
    // Without a Firebase project there is no config to open.
    if (!projectId) return;
    // One arg() call with three values fills the places in a single pass. Chained calls would take
    // the "%2" of an encoded "%2F" in an id for a placeholder.
    m_context.router->push(QStringLiteral("/firebase-app/%1/%2/%3")
                               .arg(segment(*projectId), segment(appId), environmentName(m_service->environment())));
}
