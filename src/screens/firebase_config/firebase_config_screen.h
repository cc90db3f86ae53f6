#pragma once

#include "models/environment.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

struct AppContext;
class FirebaseProjectsTab;
class GcpProjectsTab;
class QLabel;
class QStackedWidget;
class UnderlineTabBar;

// The Firebase project picker for one environment of a project
// (/firebase/:id/:environment). Its body follows the user state: a spinner
// while it is read, "Error: " and the error, "Sign in with Google" when
// signed out, and the "Firebase" and "GCP" tabs when signed in; the tabs
// come up as soon as a sign-in completes. The back arrow reopens the workspace.
class FirebaseConfigScreen : public QWidget {
    Q_OBJECT
public:
    FirebaseConfigScreen(AppContext &context, int storeKey, Environment environment, QWidget *parent = nullptr);

    enum class Body { Loading, Error, SignIn, Tabs };
    Body body() const;
    QString title() const;
    UnderlineTabBar *tabBar() const { return m_tabBar; }
    FirebaseProjectsTab *firebaseTab() const { return m_firebaseTab; }
    GcpProjectsTab *gcpTab() const { return m_gcpTab; }
    void showTab(int index);

private:
    void refresh();
    void buildTabs();
    QCoro::Task<void> signIn();

    AppContext &m_context;
    int m_storeKey;
    Environment m_environment;
    QLabel *m_title;
    QStackedWidget *m_body;
    QLabel *m_error;
    QPointer<QWidget> m_tabsPage;
    UnderlineTabBar *m_tabBar = nullptr;
    QStackedWidget *m_tabs = nullptr;
    FirebaseProjectsTab *m_firebaseTab = nullptr;
    GcpProjectsTab *m_gcpTab = nullptr;
};
