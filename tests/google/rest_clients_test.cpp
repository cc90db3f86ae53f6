/*
 * Drives the Google REST clients, their operation pollers, the connection check and the FCM sender
 * against a scripted local server. Tests script an answer, make the call, and then inspect the
 * recorded requests together with the fake platform's overlay events, dialogs and stored
 * credentials. Awaited calls finish before the checks, whereas pollers return at once and are
 * followed through the overlay events they leave behind. The closing tests check that a project id
 * stays within one path segment of the URL.
 */
#include "google/google_fixture.h"
#include "services/auth_already_enabled.h"
#include "services/connection_check.h"
#include "services/create_slug.h"
#include "base/errors.h"
#include "support/await.h"
#include "support/captured_output.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using Json = HttpService::Json;

class RestClientsTest : public GoogleFixture {
protected:
    // The token is stored after the clients below have been constructed, which works because it is
    // read when a request is made.
    void SetUp() override { signInWith(QStringLiteral("tok")); }
    GcpProjectApi gcp = clients.gcpProjectApi();
    FirebaseManagementApi firebase = clients.firebaseManagementApi();
    // The project id is fixed at construction here, while the Firebase management client takes it
    // per call; "proj-1" is therefore what appears in the expected auth paths.
    FirebaseAuthService auth = clients.firebaseAuthService(QStringLiteral("proj-1"));
};

TEST_F(RestClientsTest, EachOperationSendsItsRequest) {
    struct Case {
        // Awaits inside and drops the result, so operations with different result types fit in one
        // table.
        std::function<void()> call;
        QByteArray method;
        QString path;
        QString query;
        QByteArray body; // compact JSON; empty for none
    };
    // Bodies are compared as exact text, so key order is part of the expectation: displayName must
    // come before packageName, for example. A new operation needs one row with its full path,
    // including the version prefix of the service it talks to.
    const QList<Case> cases = {
        {[&] { await(gcp.listProjects()); }, "GET", QStringLiteral("/crm/v1/projects"), {}, {}},
        {[&] { await(gcp.getOperationStatus(QStringLiteral("operations/cp.42"))); },
         "GET",
         QStringLiteral("/crm/v1/operations/cp.42"),
         {},
         {}},
        {[&] { await(firebase.listProjects()); }, "GET", QStringLiteral("/fb/v1beta1/projects"), {}, {}},
        {[&] { await(firebase.getProject(QStringLiteral("p"))); },
         "GET",
         QStringLiteral("/fb/v1beta1/projects/p"),
         {},
         {}},
        {[&] { await(firebase.createProject(QStringLiteral("p"))); },
         "POST",
         QStringLiteral("/fb/v1beta1/projects/p:addFirebase"),
         {},
         "{}"},
        {[&] { await(firebase.getOperationStatus(QStringLiteral("operations/f1"))); },
         "GET",
         QStringLiteral("/fb/v1beta1/operations/f1"),
         {},
         {}},
        {[&] { await(firebase.listAndroidApps(QStringLiteral("p"))); },
         "GET",
         QStringLiteral("/fb/v1beta1/projects/p/androidApps"),
         {},
         {}},
        {[&] { await(firebase.listIosApps(QStringLiteral("p"))); },
         "GET",
         QStringLiteral("/fb/v1beta1/projects/p/iosApps"),
         {},
         {}},
        {[&] { await(firebase.listWebApps(QStringLiteral("p"))); },
         "GET",
         QStringLiteral("/fb/v1beta1/projects/p/webApps"),
         {},
         {}},
        {[&] { await(firebase.addAndroidApp(QStringLiteral("p"), QStringLiteral("com.x.app"), QStringLiteral("X"))); },
         "POST",
         QStringLiteral("/fb/v1beta1/projects/p/androidApps"),
         {},
         R"({"displayName":"X","packageName":"com.x.app","sha1Hashes":[],"sha256Hashes":[]})"},
        {[&] { await(firebase.addIosApp(QStringLiteral("p"), QStringLiteral("com.x.app"), QStringLiteral("X"))); },
         "POST",
         QStringLiteral("/fb/v1beta1/projects/p/iosApps"),
         {},
         R"({"displayName":"X","bundleId":"com.x.app"})"},
        {[&] { await(firebase.addWebApp(QStringLiteral("p"), QStringLiteral("X"))); },
         "POST",
         QStringLiteral("/fb/v1beta1/projects/p/webApps"),
         {},
         R"({"displayName":"X"})"},
        {[&] { await(firebase.getAndroidApp(QStringLiteral("p"), QStringLiteral("1:2:android:3"))); },
         "GET",
         QStringLiteral("/fb/v1beta1/projects/p/androidApps/1:2:android:3/config"),
         {},
         {}},
        {[&] { await(firebase.getIosApp(QStringLiteral("p"), QStringLiteral("a"))); },
         "GET",
         QStringLiteral("/fb/v1beta1/projects/p/iosApps/a/config"),
         {},
         {}},
        {[&] { await(firebase.getWebApp(QStringLiteral("p"), QStringLiteral("a"))); },
         "GET",
         QStringLiteral("/fb/v1beta1/projects/p/webApps/a/config"),
         {},
         {}},
        {[&] { await(auth.initializeAuth()); },
         "POST",
         QStringLiteral("/idt/v2/projects/proj-1/identityPlatform:initializeAuth"),
         {},
         "{}"},
        {[&] { await(auth.enableEmailPasswordAuth()); }, "PATCH",
         QStringLiteral("/idt/admin/v2/projects/proj-1/config"),
         QStringLiteral("updateMask=signIn.email.enabled,signIn.anonymous.enabled"),
         R"({"signIn":{"email":{"enabled":true},"anonymous":{"enabled":true}}})"},
        {[&] { await(auth.enableGoogleSignIn(QStringLiteral("gid"), QStringLiteral("gsecret"))); }, "POST",
         QStringLiteral("/idt/admin/v2/projects/proj-1/defaultSupportedIdpConfigs"), QStringLiteral("idpId=google.com"),
         R"({"name":"projects/proj-1/defaultSupportedIdpConfigs/google.com","enabled":true,"clientId":"gid","client_secret":"gsecret"})"},
        {[&] {
             await(auth.enableAppleSignIn(QStringLiteral("svc"), QStringLiteral("K1"), QStringLiteral("T1"),
                                          {QStringLiteral("com.x.app")}));
         },
         "POST", QStringLiteral("/idt/admin/v2/projects/proj-1/defaultSupportedIdpConfigs"),
         QStringLiteral("idpId=apple.com"),
         R"({"name":"projects/proj-1/defaultSupportedIdpConfigs/apple.com","enabled":true,"clientId":"svc",)"
         R"("appleSignInConfig":{"codeFlowConfig":{"privateKey":"svc","keyId":"K1","teamId":"T1"},"bundleIds":["com.x.app"]}})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // An empty object is enough as an answer, because only the outgoing request is examined.
        server.script(c.method, c.path, {200, "{}"});
        // Recorded requests pile up over the whole table, so the count is taken relative to this
        // row. Exactly one more means the operation sent neither a preliminary request nor a
        // retry.
        const qsizetype before = server.requests().size();
        c.call();
        ASSERT_EQ(server.requests().size(), before + 1);
        const auto &request = server.requests().last();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.query, c.query);
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.header("Authorization"), "Bearer tok");
    }
}

TEST_F(RestClientsTest, CreateCloudProjectProposesASlug) {
    server.script("POST", QStringLiteral("/crm/v1/projects"), {200, R"({"name":"operations/cp.1"})"});
    EXPECT_EQ(await(gcp.createProject(QStringLiteral("My Cool App!")))["name"], "operations/cp.1");
    const Json body = server.requests().last().json();
    // The JSON type keeps insertion order, so the first key shows that the name was written first.
    EXPECT_EQ(body.begin().key(), "name");
    EXPECT_EQ(body["name"], "My Cool App!");
    // The id is the slug stem plus a hyphen and six generated characters, for example
    // my-cool-app-4f7k2q. The pattern is anchored at both ends, so extra text on either side
    // fails.
    EXPECT_TRUE(QString::fromStdString(body["projectId"])
                    .contains(QRegularExpression(QStringLiteral("^my-cool-app-[a-z0-9]{6}$"))));
}

TEST(CreateSlugTest, NamesBecomeIdentifiers) {
    // Letters become lower case, and a run of characters other than a-z and 0-9 becomes one
    // hyphen, with none left at the ends of the stem. In "Ünïcode 42" the leading Ü disappears and
    // the ï turns into a hyphen, giving n-code-42.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("  Hello   World  "), QStringLiteral("hello-world")},
        {QStringLiteral("My Cool App!"), QStringLiteral("my-cool-app")},
        {QStringLiteral("!!!"), QString()},
        {QStringLiteral("a__b--c"), QStringLiteral("a-b-c")},
        {QStringLiteral("Ünïcode 42"), QStringLiteral("n-code-42")},
    };
    for (const auto &[name, stem] : cases) {
        const QString slug = createSlug(name);
        // The stem is escaped so that its hyphens are matched literally. For "!!!" the stem is
        // empty and the pattern becomes a hyphen plus six characters, so even such a name yields a
        // non-empty slug.
        EXPECT_TRUE(slug.contains(
            QRegularExpression(u'^' + QRegularExpression::escape(stem) + QStringLiteral("-[a-z0-9]{6}$"))))
            << name.toStdString() << " -> " << slug.toStdString();
    }
    // The same name must not give the same identifier twice; the difference comes from the suffix
    // alone.
    EXPECT_NE(createSlug(QStringLiteral("x")), createSlug(QStringLiteral("x")));
}

TEST_F(RestClientsTest, ShaUploadStopsAfterAFailedFirstPost) {
    const QString path = QStringLiteral("/fb/v1beta1/projects/p/androidApps/a1/sha");
    // One scripted answer serves both posts, since the last answer for a path is repeated.
    server.script("POST", path, {200, "{}"});
    await(firebase.addSHACertificates(QStringLiteral("p"), QStringLiteral("a1"), QStringLiteral("ab12"),
                                      QStringLiteral("cd34")));
    ASSERT_EQ(server.requests().size(), 2);
    // The two hashes go out as separate requests, SHA-1 first, each labelled with its certType.
    EXPECT_EQ(server.requests()[0].body, QByteArray(R"({"shaHash":"ab12","certType":"SHA_1"})"));
    EXPECT_EQ(server.requests()[1].body, QByteArray(R"({"shaHash":"cd34","certType":"SHA_256"})"));

    server.script("POST", path, {409, "exists"});
    EXPECT_THROW(await(firebase.addSHACertificates(QStringLiteral("p"), QStringLiteral("a1"), QStringLiteral("ab"),
                                                   QStringLiteral("cd"))),
                 HttpException);
    // Two requests from the successful upload plus the one that was refused. A count of four would
    // mean that the SHA-256 hash was still posted after the SHA-1 post had failed.
    EXPECT_EQ(server.requests().size(), 3);
}

// Google's "already enabled" answer has its own type and keeps Google's words;
// any other refusal of the same request does not get that type.
TEST_F(RestClientsTest, AlreadyEnabledIdentityPlatformHasItsOwnType) {
    const QString path = QStringLiteral("/idt/v2/projects/proj-1/identityPlatform:initializeAuth");
    // Both refusals in this test have status 400, so the special type can only be chosen by the
    // message in the body.
    server.script("POST", path,
                  {400, R"({"error":{"message":"Identity Platform has already been enabled for this project"}})"});
    try {
        await(auth.initializeAuth());
        FAIL();
    } catch (const AuthAlreadyEnabled &error) {
        EXPECT_EQ(error.statusCode(), 400);
        EXPECT_TRUE(
            error.message().contains(QStringLiteral("Identity Platform has already been enabled for this project")));
    }
    server.script("POST", path, {400, R"({"error":{"message":"INVALID_PROJECT_ID"}})"});
    // Handlers are tried in order, so the special type is listed before the general HttpException;
    // otherwise a special type derived from it would be caught there and go unnoticed.
    try {
        await(auth.initializeAuth());
        FAIL();
    } catch (const AuthAlreadyEnabled &) {
        FAIL() << "another refusal is no sign that it is on";
    } catch (const HttpException &error) {
        EXPECT_EQ(error.statusCode(), 400);
    }
}

// ---- pollers -------------------------------------------------------------

class PollerTest : public RestClientsTest {
protected:
    // A complete run leaves three events: the loading display, its dismissal and a final toast.
    // Waiting for the third means that the poller has reported its outcome, whether success or
    // error.
    bool finished() const { return platform.overlay.events.size() >= 3; }
};

TEST_F(PollerTest, DoneAtTheFirstAnswer) {
    server.script("GET", QStringLiteral("/crm/v1/operations/cp.1"),
                  {200, R"({"done":true,"response":{"projectId":"x"}})"});
    // Created before polling starts, so that the line printed at the end is captured.
    CapturedOutput output;
    // Nothing is awaited here: the call only starts the poller, and its requests proceed while
    // waitUntil() below is waiting.
    gcp.pollOperationStatus(QStringLiteral("operations/cp.1"));
    EXPECT_EQ(platform.overlay.events, QStringList{QStringLiteral("show:loading...")}); // returned at once
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    // No tick follows the end.
    const qsizetype requests = server.requests().size();
    // Keeps the event loop running a little longer, so that a timer still alive would have the
    // chance to send another request and change the count.
    QTest::qWait(50);
    EXPECT_EQ(server.requests().size(), requests);
    EXPECT_EQ(platform.overlay.events, (QStringList{QStringLiteral("show:loading..."), QStringLiteral("dismiss"),
                                                    QStringLiteral("success:Success!")}));
    // What is printed is the `response` member of the answer, not the whole answer.
    EXPECT_EQ(output.text(), "Operation complete: {\"projectId\":\"x\"}\n");
}

TEST_F(PollerTest, SeveralTicksUntilDone) {
    // A list of answers is handed out in order, one per request. The first has no `done` member,
    // the second says false and the third ends the polling.
    server.script("GET", QStringLiteral("/fb/v1beta1/operations/f1"),
                  {{200, R"({"name":"operations/f1"})"}, {200, R"({"done":false})"}, {200, R"({"done":true})"}});
    CapturedOutput output;
    firebase.pollOperationStatus(QStringLiteral("operations/f1"));
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    EXPECT_EQ(platform.overlay.events.last(), QStringLiteral("success:Success!"));
    // The answer without `done` counted as not done.
    const QByteArray printed = output.text();
    EXPECT_TRUE(printed.startsWith("Operation still in progress...\n")) << printed.toStdString();
    // The final answer has no `response` member, so null is printed in its place.
    EXPECT_TRUE(printed.endsWith("Operation still in progress...\nOperation complete: null\n"))
        << printed.toStdString();
}

TEST_F(PollerTest, FailingTickEndsWithAnErrorToast) {
    // The operation is still running at the first tick, and the second tick gets a 500. A single
    // failed status request is enough to end the polling; it is not tried again.
    server.script("GET", QStringLiteral("/fb/v1beta1/operations/f2"), {{200, R"({"done":false})"}, {500, "boom"}});
    CapturedOutput output;
    firebase.pollOperationStatus(QStringLiteral("operations/f2"));
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    const qsizetype requests = server.requests().size();
    QTest::qWait(50);
    EXPECT_EQ(server.requests().size(), requests);
    // The loading display must be dismissed before the error toast, just as on success. The toast
    // puts "Error: " before the exception text, while the printed line below uses a longer
    // wording.
    EXPECT_EQ(platform.overlay.events, (QStringList{QStringLiteral("show:loading..."), QStringLiteral("dismiss"),
                                                    QStringLiteral("error:Error: HttpException: 500 - boom")}));
    EXPECT_TRUE(output.text().endsWith(
        "Operation still in progress...\nError checking operation status: HttpException: 500 - boom\n"));
}

// A status request that never gets an answer ends the poller with an error
// once the HTTP time limit passes, instead of leaving "loading..." for ever.
TEST_F(PollerTest, HungStatusRequestEndsWithAnErrorToast) {
    server.script("GET", QStringLiteral("/crm/v1/operations/hung"), FakeGoogleServer::Answer{200, "{}", true});
    // Built by hand because the fixture's client does not have the short 200 ms limit. It reports
    // to the same overlay, so finished() works unchanged.
    const GcpProjectApi impatient(HttpService(server.url() + QStringLiteral("/crm/v1"), clients.signInService(),
                                              HttpLimits{std::chrono::milliseconds(200)}),
                                  platform.overlay, pollPeriod);
    CapturedOutput output;
    impatient.pollOperationStatus(QStringLiteral("operations/hung"));
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    // A tick that comes while the previous request is still open must not send another; otherwise
    // requests would pile up on a slow server.
    EXPECT_EQ(server.requests().size(), 1); // the ticks meanwhile were skipped
    EXPECT_EQ(platform.overlay.events,
              (QStringList{QStringLiteral("show:loading..."), QStringLiteral("dismiss"),
                           QStringLiteral("error:Error: Exception: An unexpected error occurred: "
                                          "No answer from 127.0.0.1 within 0.2 s")}));
}

// ---- connection check ------------------------------------------------------

TEST_F(RestClientsTest, ConnectionCheckSucceeds) {
    server.script("GET", QStringLiteral("/crm/v1/projects"), {200, R"({"projects":[]})"});
    QObject screen;
    CapturedOutput output;
    EXPECT_TRUE(await(runConnectionCheck(clients, &screen)));
    // The last argument turns the success message off: two successful checks leave just one
    // printed line.
    EXPECT_TRUE(await(runConnectionCheck(clients, &screen, false)));
    EXPECT_EQ(output.text(), "Connection successful\n");
    EXPECT_TRUE(platform.dialogs.shown.isEmpty());
}

TEST_F(RestClientsTest, ConnectionCheckUnauthorizedEndsTheSession) {
    platform.credentials.entries.insert(QStringLiteral("auth_token"), QStringLiteral("tok"));
    // An entry is placed in the preferences as well as in the credential store, so that the
    // emptiness checked at the end proves that both places are cleared. Without it, the
    // preferences check would pass trivially.
    platform.preferences.entries.insert(QStringLiteral("google_access_token"), QStringLiteral("old-clear-copy"));
    await(user.build());
    server.script("GET", QStringLiteral("/crm/v1/projects"), {401, "expired"});
    QObject screen;
    EXPECT_FALSE(await(runConnectionCheck(clients, &screen)));
    // A 401 has several effects that belong together: the result is false, the user is signed out,
    // and one dialog explains why.
    EXPECT_FALSE(user.isSignedIn());
    ASSERT_EQ(platform.dialogs.shown.size(), 1);
    EXPECT_EQ(platform.dialogs.shown.first().title, QStringLiteral("Session Expired"));
    // No copy of the token is left to come back after a restart.
    EXPECT_TRUE(platform.credentials.entries.isEmpty());
    EXPECT_TRUE(platform.preferences.entries.isEmpty());
    EXPECT_EQ(await(clients.signInService().getToken()), std::nullopt);
}

// Google not answering, or answering anything but 401, says nothing about the
// session: the user learns why and stays signed in.
TEST_F(RestClientsTest, ConnectionCheckFailureOtherThan401KeepsTheSession) {
    // The zero status is not an HTTP status but selects the branch without a server. Its reason is
    // cut short because the rest of the text depends on the network error.
    const struct {
        int status; // 0: nothing listens
        const char *reason;
    } cases[] = {
        {404, "HttpException: 404 - gone"},
        {500, "HttpException: 500 - gone"},
        {503, "HttpException: 503 - gone"},
        {0, "Exception: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        platform.credentials.entries.insert(QStringLiteral("auth_token"), QStringLiteral("tok"));
        await(user.build());
        // Cleared so that the count of one below covers this round only.
        platform.overlay.events.clear();
        // A copy, so that the offline case can replace it without changing the fixture's clients
        // for later rounds.
        GoogleClients target = clients;
        if (c.status) {
            server.script("GET", QStringLiteral("/crm/v1/projects"), {c.status, "gone"});
        } else {
            // Only the resource manager address is changed, on a copy of the settings, because
            // that is the service the connection check asks. The new clients share the same user
            // and platform, so the checks below still look at the right session.
            Settings offline = clients.settings();
            offline.cloudResourceManagerUrl = QStringLiteral("http://127.0.0.1:9");
            target = GoogleClients(offline, platform.services(), pending, user, pollPeriod);
        }
        QObject screen;
        EXPECT_FALSE(await(runConnectionCheck(target, &screen)));
        EXPECT_TRUE(user.isSignedIn());
        // The token must survive as well as the signed-in state, or the next request would fail
        // although the session was still valid.
        EXPECT_EQ(platform.credentials.entries.value(QStringLiteral("google_access_token")), QStringLiteral("tok"));
        EXPECT_TRUE(platform.dialogs.shown.isEmpty());
        // Exactly one toast and no dialog: the dialog is kept for an expired session.
        ASSERT_EQ(platform.overlay.events.size(), 1);
        EXPECT_TRUE(platform.overlay.events[0].startsWith(
            QStringLiteral("error:Google cannot be reached (you are still signed in): ") + c.reason))
            << platform.overlay.events[0].toStdString();
    }
}

// Nobody ever signed in: no session to expire, so no dialog.
TEST_F(RestClientsTest, ConnectionCheckWithoutTokenSendsNothingAndShowsNothing) {
    // Removes the token that SetUp() stored. With none to send, the check returns false before any
    // request is made.
    platform.credentials.entries.clear();
    QObject screen;
    EXPECT_FALSE(await(runConnectionCheck(clients, &screen)));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(platform.dialogs.shown.isEmpty());
}

TEST_F(RestClientsTest, ConnectionCheckOfAClosedScreenShowsNothing) {
    server.script("GET", QStringLiteral("/crm/v1/projects"), {500, "down"});
    // Allocated on the heap so that it can be destroyed while the check is still under way.
    auto *screen = new QObject;
    QCoro::Task<bool> check = runConnectionCheck(clients, screen);
    // The task has already started, as QCoro tasks run up to their first suspension when called.
    // No event loop has run since, so the answer can only be handled after the screen is gone, and
    // the check must notice that by itself.
    delete screen;
    // The task is move-only, so it has to be moved into await(). The same 500 answer with a living
    // screen leads to an error toast; here there must be none.
    EXPECT_FALSE(await(std::move(check)));
    EXPECT_TRUE(platform.dialogs.shown.isEmpty());
    EXPECT_TRUE(platform.overlay.events.isEmpty());
}

// ---- FCM -------------------------------------------------------------------

class FcmTest : public RestClientsTest {
protected:
    // Collects the progress lines in the order in which the service reports them.
    QStringList log;
    FcmService fcm = clients.fcmService();
    // Returns the task without awaiting it. The logging callback captures the fixture, so a test
    // has to finish the task before it ends, as the await() calls do.
    QCoro::Task<void> send() {
        return fcm.sendTestMessage(QStringLiteral("Hi"), QStringLiteral("Body"), QStringLiteral("device-1"),
                                   QStringLiteral("proj-1"), Environment::Dev,
                                   [this](const QString &line) { log << line; });
    }
    const QString path = QStringLiteral("/fcm/v1/projects/proj-1/messages:send");
};

TEST_F(FcmTest, SentMessage) {
    server.script("POST", path, {200, R"({"name":"projects/proj-1/messages/9"})"});
    await(send());
    const auto &request = server.requests().last();
    EXPECT_EQ(request.header("Authorization"), "Bearer tok");
    // The exact text pins the key order and shows that validate_only is false, which asks for real
    // delivery rather than a dry run.
    EXPECT_EQ(
        request.body,
        QByteArray(
            R"({"validate_only":false,"message":{"notification":{"title":"Hi","body":"Body"},"token":"device-1"}})"));
    // The first line carries a leading newline of its own, and the last repeats the server's
    // answer.
    EXPECT_EQ(log, (QStringList{QStringLiteral("\nSending FCM test message..."),
                                QStringLiteral("✅ FCM test message sent successfully"),
                                QStringLiteral(R"(Response: {"name":"projects/proj-1/messages/9"})")}));
}

TEST_F(FcmTest, OnlyStatus200CountsAsSent) {
    // Stricter than HttpService, which accepts a 201 answer: here 201 and 204 are failures too.
    // With 204 the body is empty, so the message ends right after "Body: ".
    for (const auto &[status, body] : QList<std::pair<int, QByteArray>>{{201, "nope"}, {204, ""}, {400, "nope"}}) {
        SCOPED_TRACE(status);
        // Starts each round with an empty log, so that last() cannot return a line left by the
        // previous status.
        log.clear();
        server.script("POST", path, {status, body});
        try {
            await(send());
            FAIL();
        } catch (const Exception &error) {
            const QString expected = QStringLiteral("Failed to send FCM message. Status: %1, Body: %2")
                                         .arg(status)
                                         .arg(QString::fromUtf8(body));
            EXPECT_EQ(error.message(), expected);
            // The failure is both logged and thrown. The logged line includes the "Exception: "
            // type prefix, which message() leaves out.
            EXPECT_EQ(log.last(), QStringLiteral("❌ Error sending FCM test message: Exception: ") + expected);
        }
    }
}

TEST_F(FcmTest, NoTokenOrAnEmptyOneStopsBeforeSending) {
    for (const std::optional<QString> &stored : {std::optional<QString>(), std::optional<QString>(QString())}) {
        platform.credentials.entries.clear();
        if (stored) platform.credentials.entries.insert(QStringLiteral("google_access_token"), *stored);
        // The error must reach the caller as well as the log, so that a caller who ignores the log
        // still learns that nothing was sent.
        EXPECT_THROW(await(send()), Exception);
        EXPECT_TRUE(server.requests().isEmpty());
        EXPECT_EQ(log.last(), QStringLiteral("❌ Error sending FCM test message: Exception: No access token available"));
    }
}

// A project id from the store or a command line cannot leave its path
// segment: the token goes only to the project's own resource.
TEST_F(FcmTest, ProjectIdsStayOneSegment) {
    // The script is registered under the decoded path, which is how the server matches requests.
    // The encoded form, the one that shows whether the id stayed in one segment, is checked
    // separately below.
    server.script("POST", QStringLiteral("/fcm/v1/projects/evil/../../admin?x=1#/messages:send"), {200, "{}"});
    auto sendTo = [this](const QString &projectId) {
        return fcm.sendTestMessage(QStringLiteral("Hi"), QStringLiteral("Body"), QStringLiteral("device-1"), projectId,
                                   Environment::Dev, [this](const QString &line) { log << line; });
    };
    await(sendTo(QStringLiteral("evil/../../admin?x=1#")));
    ASSERT_EQ(server.requests().size(), 1);
    // The slashes become %2F, the question mark %3F, the equals sign %3D and the hash %23.
    // Unencoded, the dots would climb to another resource and the rest would turn into a query and
    // a fragment.
    EXPECT_EQ(server.requests()[0].encodedPath,
              QStringLiteral("/fcm/v1/projects/evil%2F..%2F..%2Fadmin%3Fx%3D1%23/messages:send"));
    // Percent-encoding cannot help with these: an empty id has nothing to encode, and dot segments
    // keep their special meaning in a path. They are refused instead, and the request count stays
    // at the one from the valid call above.
    for (const char *bad : {"", ".", ".."}) {
        EXPECT_THROW(await(sendTo(QString::fromLatin1(bad))), FormatException) << bad;
        EXPECT_EQ(server.requests().size(), 1) << bad;
    }
}

TEST_F(RestClientsTest, AuthProjectIdsStayOneSegment) {
    const QString path = QStringLiteral("/idt/v2/projects/evil/../../admin?x=1#/identityPlatform:initializeAuth");
    server.script("POST", path, {200, "{}"});
    // The service is a temporary. It lives until the end of the full expression, so it is still
    // there while await() runs the task.
    await(clients.firebaseAuthService(QStringLiteral("evil/../../admin?x=1#")).initializeAuth());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].encodedPath,
              QStringLiteral("/idt/v2/projects/evil%2F..%2F..%2Fadmin%3Fx%3D1%23/identityPlatform:initializeAuth"));
    for (const char *bad : {"", ".", ".."}) {
        // Construction accepts the bad id; the failure appears when an operation is awaited. That
        // is why this line stands outside EXPECT_THROW.
        const FirebaseAuthService service = clients.firebaseAuthService(QString::fromLatin1(bad));
        // The check has to hold for each operation separately, since they build different paths.
        // An operation added to the service needs an entry here too.
        for (const auto &call : std::initializer_list<std::function<QCoro::Task<void>()>>{
                 [&] { return service.initializeAuth(); }, [&] { return service.enableEmailPasswordAuth(); },
                 [&] { return service.enableGoogleSignIn(QStringLiteral("gid"), QStringLiteral("gsecret")); },
                 [&] {
                     return service.enableAppleSignIn(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                      {});
                 }})
            EXPECT_THROW(await(call()), FormatException) << bad;
    }
    // Still the single request from the valid id, so none of the refused calls reached the
    // network.
    EXPECT_EQ(server.requests().size(), 1);
}

} // namespace
