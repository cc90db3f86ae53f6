/*
 * Gives Google tests a complete set of clients that talk to a fake server, with stores, dialogs
 * and browser replaced by recorders. Tests change the stores, the pending sign-in or the server's
 * accepted token, and the clients work on those same objects.
 */
#pragma once

#include "base/settings.h"
#include "providers/user_provider.h"
#include "services/google_clients.h"
#include "services/pending_sign_in.h"
#include "support/fake_google_server.h"
#include "support/recording_platform.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

// Every Google base URL pointed at one fake server, recording platform fakes,
// and clients that poll every 30 ms.
class GoogleFixture : public ::testing::Test {
protected:
    static constexpr auto pollPeriod = std::chrono::milliseconds(30);

    static Settings fakeSettings(const QString &url) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PENDREL_OAUTH_CLIENT_ID"), QStringLiteral("client-123.apps.example"));
        env.insert(QStringLiteral("PENDREL_OAUTH_AUTH_URL"),
                   QStringLiteral("https://accounts.example/o/oauth2/v2/auth"));
        // The query and the space make this address change when it is not percent-encoded
        // correctly inside another URL.
        env.insert(QStringLiteral("PENDREL_REDIRECT_URI"), QStringLiteral("https://pendrel.example/redirect?x=1 2"));
        env.insert(QStringLiteral("PENDREL_CLOUD_RESOURCE_MANAGER_URL"), url + QStringLiteral("/crm"));
        env.insert(QStringLiteral("PENDREL_FIREBASE_MANAGEMENT_URL"), url + QStringLiteral("/fb"));
        env.insert(QStringLiteral("PENDREL_IDENTITY_TOOLKIT_URL"), url + QStringLiteral("/idt"));
        // Unlike the three addresses above, this one already includes the version and the projects
        // segment.
        env.insert(QStringLiteral("PENDREL_FCM_URL"), url + QStringLiteral("/fcm/v1/projects"));
        return Settings::fromEnvironment(env);
    }

    // Stores the token and has the fake server accept it (and no other).
    void signInWith(const QString &token) {
        // Writes to the store without telling user, whose state stays as it was.
        platform.credentials.entries.insert(QStringLiteral("google_access_token"), token);
        server.acceptToken(token.toUtf8());
    }

    // Members are built from top to bottom, and clients needs the server's address and the three
    // objects before it, so it must stay last.
    FakeGoogleServer server;
    RecordingPlatform platform;
    PendingSignIn pending;
    UserNotifier user{platform.credentials, platform.preferences};
    GoogleClients clients{fakeSettings(server.url()), platform.services(), pending, user, pollPeriod};
};
