#pragma once

#include "models/environment.h"
#include "models/project.h"
#include "services/firebase_management_api.h"

#include <QObject>
#include <chrono>
#include <optional>

class LoadingOverlay;
class Projects;

// The Firebase binding of one environment of a project: which Firebase
// project it uses, which app it uses per platform ("ios", "android", "web"),
// the apps to choose from, and registering a new one. Holds the catalogue's
// own Project object and changes it in place. `overlay` must outlive every
// registration started here.
class FirebaseService : public QObject {
    Q_OBJECT
public:
    using Json = FirebaseManagementApi::Json;

    FirebaseService(ProjectPtr project, Environment environment, FirebaseManagementApi api, LoadingOverlay &overlay,
                    std::chrono::milliseconds pollPeriod = OperationPoller::defaultPeriod, QObject *parent = nullptr);

    const ProjectPtr &project() const { return m_project; }
    Environment environment() const { return m_environment; }

    // The environment's Firebase project, or nothing.
    std::optional<QString> getFirebaseProjectId() const;
    // The chosen app of the environment and platform; nothing for another platform text.
    std::optional<QString> getSelectedAppId(const QString &platform) const;
    // Writes the app into the environment's field for the platform (nothing
    // for another platform text), saves the record under its own key and
    // emits changed(). Throws the store's error; the field then holds the
    // stored value again, so no later save writes the refused one.
    QCoro::Task<void> updateSelectedApp(QString platform, QString appId);

    // The apps of the platform in the environment's Firebase project (the
    // answer's `apps`, empty when it has none); empty without a request when
    // the environment has no Firebase project. Throws
    // Exception("Unsupported platform: …") and the client's errors.
    QCoro::Task<Json> getFirebaseApps(QString platform) const;

    // Registers a new app of the platform for the project's bundle id (with
    // ".dev" in dev) named "<name>-<environment>", then follows the operation
    // on the overlay ("Creating configuration...", then a success or error
    // toast) every poll period until it is done or a status request fails;
    // once done, emits appCreated() if this service still exists. Does
    // nothing without a Firebase project. A failure to start shows the toast
    // "Error creating config: …". Ends when the operation has ended.
    QCoro::Task<void> createNewConfig(QString platform);

    // The identifier and display name a new app of this environment gets.
    QString newAppIdentifier() const;
    QString newAppDisplayName() const;

    static const QStringList &platforms();
    // How a platform text reads on screen: "iOS", "Android", "Web".
    static QString platformLabel(const QString &platform);

    // Chooses the Firebase project of one environment: writes it into the
    // environment's field (in dev the project number is cleared too), nothing
    // else, and saves the record through the catalogue. On failure the record
    // goes back to what it held and the error is thrown.
    static QCoro::Task<void> useFirebaseProject(Projects &projects, ProjectPtr project, Environment environment,
                                                QString firebaseProjectId);

signals:
    void changed();
    void appCreated(const QString &platform, const QString &displayName);

private:
    std::optional<QString> *appField(const QString &platform) const;
    // True once the operation is done; false after a failed status request.
    static QCoro::Task<bool> pollOperationStatus(FirebaseManagementApi api, LoadingOverlay *overlay, QString name,
                                                 std::chrono::milliseconds period);

    ProjectPtr m_project;
    Environment m_environment;
    FirebaseManagementApi m_api;
    LoadingOverlay *m_overlay;
    std::chrono::milliseconds m_pollPeriod;
};
