#pragma once

#include <QScrollArea>

struct AppContext;
struct SectionContext;
class FirebaseAppsList;
class FirebaseProjectInfo;
class FirebaseService;
class PlatformSelector;

// The "firebase" section for one environment: the platform (iOS first), the
// environment's Firebase project with the way to the picker and to a new
// app, and the apps of the platform to choose from. Once a new app is
// registered, the list loads again and a snack bar says so. Runs the Google
// connection check (silently on success) when it opens.
class FirebaseConfigSection : public QScrollArea {
    Q_OBJECT
public:
    FirebaseConfigSection(const SectionContext &context, QWidget *parent = nullptr);

    QString platform() const { return m_platform; }
    void setPlatform(const QString &platform);

    FirebaseService *service() const { return m_service; }
    PlatformSelector *platformSelector() const { return m_selector; }
    FirebaseProjectInfo *projectInfo() const { return m_info; }
    FirebaseAppsList *appsList() const { return m_apps; }

private:
    void openConfig(const QString &appId);
    void showCreatedApp(const QString &platform, const QString &displayName);

    AppContext &m_context;
    QString m_platform = QStringLiteral("ios");
    FirebaseService *m_service;
    PlatformSelector *m_selector;
    FirebaseProjectInfo *m_info;
    FirebaseAppsList *m_apps;
};
