#pragma once

#include "models/record_layouts.h"
#include "screens/project_details/project_details_screen.h"
#include "screens/project_details/widgets/project_details_content.h"
#include "providers/projects_provider.h"
#include "providers/user_provider.h"
#include "store/box_file.h"
#include "store/box_snapshot.h"
#include "store/layout_registry.h"
#include "support/fake_google_server.h"
#include "support/screen_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <sys/resource.h>

// A window signed in to the fake Google server, with a recording overlay and
// URL opener, one stored project "My Shop App!" whose folder is a temporary
// one (bound to acme-shop-dev / acme-shop-prod), and helpers to open a
// section of its workspace and to read the record back from the disk.
struct SectionsFixture : ScreenFixture {
    FakeGoogleServer google;
    RecordingLoadingOverlay overlay;
    RecordingUrlOpener urlOpener;
    TempDir projectFolder;
    ProjectPtr project;

    void SetUp() override {
        ScreenFixture::SetUp();
        context().settings.cloudResourceManagerUrl = google.url(); // the workspace's connection check
        context().settings.firebaseManagementUrl = google.url();
        context().settings.identityToolkitUrl = google.url();
        context().settings.fcmUrl = google.url() + QStringLiteral("/v1/projects");
        context().platform.loadingOverlay = &overlay;
        context().platform.urlOpener = &urlOpener;
        google.script("GET", "/v1/projects", FakeGoogleServer::Answer{});
        google.script("GET", "/v1beta1/projects/acme-shop-dev", FakeGoogleServer::Answer{});
        google.script("GET", "/v1beta1/projects/acme-shop-prod", FakeGoogleServer::Answer{});
        project =
            std::make_shared<Project>(QStringLiteral("1700000000000"), QStringLiteral("My Shop App!"),
                                      QStringLiteral("com.acme.shop"), projectFolder.path(), QString(), QString());
        project->devFirebaseProjectId = QStringLiteral("acme-shop-dev");
        project->prodFirebaseProjectId = QStringLiteral("acme-shop-prod");
        project->devAndroidAppId = QStringLiteral("1:111:android:bb01");
        project->prodAndroidAppId = QStringLiteral("1:222:android:ee01");
        await(context().projects->addProject(project));
    }

    void signIn() {
        await(
            context().platform.credentials->write(QStringLiteral("google_access_token"), QStringLiteral("fake-token")));
        await(context().user->setToken(QStringLiteral("fake-token")));
        google.acceptToken("fake-token");
    }

    template <typename Section>
    Section *openSection(const QString &id, const QString &environment) {
        window->router()->go("/project/0");
        auto *screen = pageAs<ProjectDetailsScreen>();
        waitUntil([&] { return screen->project() != nullptr; });
        screen->selectSection(id);
        screen->selectEnvironment(environmentFrom(environment));
        return qobject_cast<Section *>(screen->content()->sectionWidget());
    }

    // The project as the box file on disk holds it now.
    std::shared_ptr<const Project> stored() const {
        LayoutRegistry registry;
        registerRecordLayouts(registry);
        const BoxSnapshot snapshot = BoxSnapshot::read(documents.path(), QStringLiteral("projects"), registry);
        return snapshot.live.begin()->second.template record<Project>();
    }

    qint64 boxSize() const {
        return QFileInfo(BoxFile::pathsFor(documents.path(), QStringLiteral("projects")).box).size();
    }

    int requestCount(const QByteArray &method, const QString &path) const {
        int count = 0;
        for (const auto &request : google.requests()) count += request.method == method && request.path == path;
        return count;
    }

    // Makes <folder>/<name>.jks with alias and store password `name`, as the
    // template's keystore script does.
    static void makeKeystore(const QString &folder, const QString &name) {
        QProcess keytool;
        keytool.start(QStringLiteral("keytool"),
                      {"-genkeypair", "-keystore", folder + "/" + name + ".jks", "-alias", name, "-storepass", name,
                       "-keypass", name, "-dname", "CN=Test", "-keyalg", "RSA", "-keysize", "2048", "-validity", "2"});
        keytool.waitForFinished(120000);
        ASSERT_EQ(keytool.exitCode(), 0) << keytool.readAllStandardError().toStdString();
    }
};

// While alive, no file may grow past its present size: the next store write fails.
class FullDisk {
public:
    explicit FullDisk(qint64 limit) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = m_saved;
        tight.rlim_cur = rlim_t(limit);
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previous);
    }

private:
    rlimit m_saved{};
    void (*m_previous)(int) = nullptr;
};
