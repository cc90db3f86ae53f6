#pragma once

#include "models/project.h"
#include "providers/projects_provider.h"
#include "providers/user_provider.h"
#include "support/fake_google_server.h"
#include "support/screen_fixture.h"

// A window whose Google endpoints are the fake server with its seeded
// workspace world, signed in with a fake token, and a helper that stores a
// project and opens its workspace.
struct WorkspaceFixture : ScreenFixture {
    FakeGoogleServer google;

    void SetUp() override {
        ScreenFixture::SetUp();
        google.seedWorkspace();
        context().settings.cloudResourceManagerUrl = google.url();
        context().settings.firebaseManagementUrl = google.url();
        await(
            context().platform.credentials->write(QStringLiteral("google_access_token"), QStringLiteral("fake-token")));
        await(context().user->setToken(QStringLiteral("fake-token")));
        google.acceptToken("fake-token");
    }

    ProjectPtr addProject(const QString &name = QStringLiteral("Shop"),
                          const QString &bundleId = QStringLiteral("com.acme.shop"), const QString &prodIcon = {},
                          const QString &devIcon = {}) {
        auto project = std::make_shared<Project>(QStringLiteral("1700000000000"), name, bundleId,
                                                 QStringLiteral("/work/shop"), prodIcon, devIcon);
        await(context().projects->addProject(project));
        return project;
    }

    // Requests that reached the fake server for that method and path.
    int requestCount(const QByteArray &method, const QString &path) const {
        int count = 0;
        for (const auto &request : google.requests()) count += request.method == method && request.path == path;
        return count;
    }
};
