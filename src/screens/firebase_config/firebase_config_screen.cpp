/*
 * Shows one of four pages depending on the user's sign-in state. The constructor adds the three
 * fixed pages, and refresh, run once at the start and again on each change of the user notifier,
 * picks the page. The tabs page is built on the first signed-in refresh and deleted on sign-out,
 * so the tab pointers are null while signed out.
 */
#include "screens/firebase_config/firebase_config_screen.h"

#include "base/console.h"
#include "base/errors.h"
#include "kit/circular_spinner.h"
#include "kit/kit.h"
#include "kit/router.h"
#include "kit/user_action.h"
#include "providers/user_provider.h"
#include "screens/firebase_config/firebase_projects_tab.h"
#include "screens/firebase_config/gcp_projects_tab.h"
#include "screens/project_details/widgets/underline_tab_bar.h"
#include "services/app_context.h"
#include "theme/theme_metrics.h"
#include "widgets/sign_in_button.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

FirebaseConfigScreen::FirebaseConfigScreen(AppContext &context, int storeKey, Environment environment, QWidget *parent)
    : QWidget(parent), m_context(context), m_storeKey(storeKey), m_environment(environment),
      m_title(Kit::label(QStringLiteral("Firebase Configuration - ") + environmentName(m_environment).toUpper(),
                         Kit::TextRole::Title)),
      m_body(new QStackedWidget), m_error(Kit::label(QString(), Kit::TextRole::Error)) {
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(
        Kit::backBar(m_title, this, [this] { m_context.router->go(QStringLiteral("/project/%1").arg(m_storeKey)); }));
    column->addWidget(m_body, 1);

    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    // The pages must be added in the order of the Body enum, since refresh and body() convert
    // between enum value and page index.
    m_body->addWidget(Kit::centred(new CircularSpinner));
    m_body->addWidget(Kit::centred(m_error));
    m_body->addWidget(new SignInButton([this] { signIn(); }));
    // The signal reports later changes only, so refresh is also called directly to show the
    // current state.
    connect(context.user, &UserNotifier::changed, this, &FirebaseConfigScreen::refresh);
    refresh();
}

QString FirebaseConfigScreen::title() const { return m_title->text(); }

// The tabs page is added after the three fixed ones and so has index 3, which is Body::Tabs.
FirebaseConfigScreen::Body FirebaseConfigScreen::body() const { return Body(m_body->currentIndex()); }

// Loading and Error switch the page but keep existing tabs, so a reload while signed in returns to
// the same tabs with their state.
void FirebaseConfigScreen::refresh() {
    const UserNotifier &user = *m_context.user;
    switch (user.status()) {
    case UserNotifier::Status::Loading:
        return m_body->setCurrentIndex(int(Body::Loading));
    case UserNotifier::Status::Error:
        m_error->setText(QStringLiteral("Error: ") + user.error());
        return m_body->setCurrentIndex(int(Body::Error));
    case UserNotifier::Status::Data:
        break;
    }
    if (!user.isSignedIn()) {
        // Signed out again: the next sign-in builds fresh tabs.
        delete m_tabsPage;
        // Deleting the page clears the QPointer by itself. These plain pointers referred to its
        // children and must be reset by hand, because the accessors hand them out and showTab
        // tests m_tabBar.
        m_tabBar = nullptr;
        m_firebaseTab = nullptr;
        m_gcpTab = nullptr;
        return m_body->setCurrentIndex(int(Body::SignIn));
    }
    if (!m_tabsPage) buildTabs();
    m_body->setCurrentWidget(m_tabsPage);
}

void FirebaseConfigScreen::buildTabs() {
    m_tabsPage = new QWidget;
    auto *column = new QVBoxLayout(m_tabsPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabBar = new UnderlineTabBar({QStringLiteral("Firebase"), QStringLiteral("GCP")});
    m_tabs = new QStackedWidget;
    m_firebaseTab = new FirebaseProjectsTab(m_context, m_storeKey, m_environment);
    m_gcpTab = new GcpProjectsTab(m_context);
    // The order must match the labels of the tab bar, as one index drives both.
    m_tabs->addWidget(m_firebaseTab);
    m_tabs->addWidget(m_gcpTab);
    column->addWidget(m_tabBar);
    column->addWidget(m_tabs, 1);
    connect(m_tabBar, &UnderlineTabBar::tabClicked, this, &FirebaseConfigScreen::showTab);
    m_body->addWidget(m_tabsPage);
}

// Clicks on the bar also come through here, which keeps bar and page in step. Without tabs the
// call does nothing.
void FirebaseConfigScreen::showTab(int index) {
    if (!m_tabBar) return;
    m_tabBar->setCurrentIndex(index);
    m_tabs->setCurrentIndex(index);
}

// Success needs no page change here: refresh follows the user notifier. The service is a local so
// that it lives in the coroutine frame until the sign-in ends.
QCoro::Task<void> FirebaseConfigScreen::signIn() {
    const GoogleSignInService service = m_context.google().signInService();
    co_await UserAction::run(this, service.signIn(), QStringLiteral("Failed to connect to Google: "));
}
