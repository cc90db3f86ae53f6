/*
 * Links one environment of a project record to its Firebase project and apps. Reads and writes go
 * through EnvironmentFields, which picks the record's fields for m_environment. Changes to the
 * record follow one pattern: set the field, await the save, and put the old value back if it
 * throws. Registering an app sends a request, polls the operation it names and reports on the
 * overlay, then emits appCreated. The service may be destroyed during an await, so coroutines that
 * go on afterwards use copies and a QPointer.
 */
#include "services/firebase_service.h"

#include "base/errors.h"
#include "models/environment_fields.h"
#include "platform/loading_overlay.h"
#include "providers/projects_provider.h"

#include <QCoroTimer>
#include <QPointer>

namespace {

// An operation counts as finished only when "done" is the boolean true. A missing member, another
// type or an answer that is not an object means it is still running.
bool isDone(const FirebaseService::Json &answer) {
    const auto done = answer.find("done");
    return done != answer.end() && done->is_boolean() && done->get<bool>();
}

Exception unsupported(const QString &platform) {
    return Exception(QStringLiteral("Unsupported platform: ") + platform);
}

} // namespace

// The overlay is kept as a plain pointer and handed on to running registrations, so it must
// outlive both this service and those tasks.
FirebaseService::FirebaseService(ProjectPtr project, Environment environment, FirebaseManagementApi api,
                                 LoadingOverlay &overlay, std::chrono::milliseconds pollPeriod, QObject *parent)
    : QObject(parent), m_project(std::move(project)), m_environment(environment), m_api(std::move(api)),
      m_overlay(&overlay), m_pollPeriod(pollPeriod) {}

const QStringList &FirebaseService::platforms() {
    static const QStringList list = {QStringLiteral("ios"), QStringLiteral("android"), QStringLiteral("web")};
    return list;
}

QString FirebaseService::platformLabel(const QString &platform) {
    if (platform == u"ios") return QStringLiteral("iOS");
    if (platform == u"android") return QStringLiteral("Android");
    if (platform == u"web") return QStringLiteral("Web");
    return platform;
}

std::optional<QString> FirebaseService::getFirebaseProjectId() const {
    // The field is a pointer to member, so the same expression reads the id of whichever
    // environment this service was made for.
    return (*m_project).*EnvironmentFields::of(m_environment).firebaseProjectId;
}

// Gives direct access to the record's field, so that one lookup serves reading, writing and
// restoring. The pointer stays valid only while the Project lives, and it is null for an unknown
// platform.
std::optional<QString> *FirebaseService::appField(const QString &platform) const {
    Project &p = *m_project;
    const EnvironmentFields &fields = EnvironmentFields::of(m_environment);
    if (platform == u"ios") return &(p.*fields.iosAppId);
    if (platform == u"android") return &(p.*fields.androidAppId);
    if (platform == u"web") return &(p.*fields.webAppId);
    return nullptr;
}

std::optional<QString> FirebaseService::getSelectedAppId(const QString &platform) const {
    const std::optional<QString> *field = appField(platform);
    return field ? *field : std::nullopt;
}

QCoro::Task<void> FirebaseService::updateSelectedApp(QString platform, QString appId) {
    QPointer<FirebaseService> self(this);
    // The record outlives this service while the save runs; the field lives in it.
    const ProjectPtr project = m_project;
    std::optional<QString> *field = appField(platform);
    const std::optional<QString> before = field ? *field : std::nullopt;
    // The record must hold the new id before save() runs, since save() takes no value. An unknown
    // platform changes nothing, yet the record is still saved and changed() still emitted.
    if (field) *field = appId;
    try {
        co_await project->save();
    } catch (...) {
        if (field) *field = before;
        throw;
    }
    // The service may be gone by now, so `this` must not be touched unless the QPointer still
    // holds.
    if (self) emit changed();
}

QCoro::Task<FirebaseService::Json> FirebaseService::getFirebaseApps(QString platform) const {
    const std::optional<QString> projectId = getFirebaseProjectId();
    // Without a linked project the list is simply empty and no request is sent; even an unknown
    // platform is then not reported.
    if (!projectId) co_return Json::array();
    Json answer;
    if (platform == u"ios")
        answer = co_await m_api.listIosApps(*projectId);
    else if (platform == u"android")
        answer = co_await m_api.listAndroidApps(*projectId);
    else if (platform == u"web")
        answer = co_await m_api.listWebApps(*projectId);
    else
        throw unsupported(platform);
    // An answer without an "apps" array means the project has none, so callers can rely on getting
    // an array. Nothing after the await uses the service's members.
    const auto apps = answer.find("apps");
    co_return apps != answer.end() && apps->is_array() ? *apps : Json::array();
}

QCoro::Task<void> FirebaseService::useFirebaseProject(Projects &projects, ProjectPtr project, Environment environment,
                                                      QString firebaseProjectId) {
    // Both ids are kept although only one changes, so the restore below need not know which
    // environment was chosen.
    const auto devProjectId = project->devFirebaseProjectId, prodProjectId = project->prodFirebaseProjectId;
    const auto projectNumber = project->projectNumber;
    (*project).*EnvironmentFields::of(environment).firebaseProjectId = firebaseProjectId;
    // projectNumber is a single field for the whole record: choosing a Dev project clears it,
    // while choosing one for another environment leaves it alone.
    if (environment == Environment::Dev) project->projectNumber.reset();
    try {
        co_await projects.updateProject(project);
    } catch (...) {
        project->devFirebaseProjectId = devProjectId;
        project->prodFirebaseProjectId = prodProjectId;
        project->projectNumber = projectNumber;
        throw;
    }
}

// Dev gets its own identifier so that it differs from the release app: com.example.app becomes
// com.example.app.dev. Any other environment uses the bundle id unchanged.
QString FirebaseService::newAppIdentifier() const {
    return m_environment == Environment::Dev ? m_project->bundleId + QStringLiteral(".dev") : m_project->bundleId;
}

QString FirebaseService::newAppDisplayName() const { return m_project->name + u'-' + environmentName(m_environment); }

QCoro::Task<void> FirebaseService::createNewConfig(QString platform) {
    const std::optional<QString> projectId = getFirebaseProjectId();
    if (!projectId) co_return;
    // Everything the registration needs is copied first: the section that
    // started it may close while the requests run.
    QPointer<FirebaseService> self(this);
    // The copies live in the coroutine's frame. Polling therefore goes on and reports its result
    // on the overlay even after this service is destroyed.
    const FirebaseManagementApi api = m_api;
    LoadingOverlay *overlay = m_overlay;
    const auto period = m_pollPeriod;
    const QString identifier = newAppIdentifier(), displayName = newAppDisplayName();
    QString operation;
    try {
        Json answer;
        if (platform == u"ios")
            answer = co_await api.addIosApp(*projectId, identifier, displayName);
        else if (platform == u"android")
            answer = co_await api.addAndroidApp(*projectId, identifier, displayName);
        else if (platform == u"web")
            answer = co_await api.addWebApp(*projectId, displayName);
        else
            throw unsupported(platform);
        const auto name = answer.find("name");
        if (name == answer.end() || !name->is_string())
            throw Exception(QStringLiteral("The answer names no operation to follow"));
        operation = QString::fromStdString(name->get<std::string>());
    } catch (const std::exception &error) {
        // Failures of the registration are shown here and not rethrown, so the caller's await ends
        // normally and appCreated is not emitted.
        overlay->showError(QStringLiteral("Error creating config: ") + errorText(error));
        co_return;
    }
    const bool created = co_await pollOperationStatus(api, overlay, operation, period);
    // Sent only after the operation has finished, and only if the service still exists to send it.
    if (created && self) emit self->appCreated(platform, displayName);
}

QCoro::Task<bool> FirebaseService::pollOperationStatus(FirebaseManagementApi api, LoadingOverlay *overlay, QString name,
                                                       std::chrono::milliseconds period) {
    overlay->show(QStringLiteral("Creating configuration..."));
    // One status request per period, each waited for, until done or failed.
    for (;;) {
        // The wait comes before the first request and starts anew after each answer. With a period
        // of 5 s and answers that take 1 s, requests start at 5 s, 11 s and 17 s and never
        // overlap.
        co_await QCoro::sleepFor(period);
        try {
            if (!isDone(co_await api.getOperationStatus(name))) continue;
        } catch (const std::exception &error) {
            // A single failed status request ends the polling without a retry. The progress
            // display is dismissed first, then the error is shown.
            overlay->dismiss();
            overlay->showError(QStringLiteral("Error creating configuration: ") + errorText(error));
            co_return false;
        }
        overlay->dismiss();
        overlay->showSuccess(QStringLiteral("Configuration created successfully!"));
        co_return true;
    }
}
