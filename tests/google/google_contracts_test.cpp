// The fake Google server's checks are only worth their green if they refuse
// what Google refuses.
#include "google/google_fixture.h"
#include "support/await.h"
#include "support/failure_of.h"
#include "support/google_contracts.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

TEST(GoogleContracts, RequestsAreHeldAgainstThePublishedMethods) {
    // Without the installed method descriptions there is nothing to compare with, so the test is
    // skipped and reports the reason.
    const GoogleContracts *contracts = GoogleContracts::installed();
    if (!contracts) GTEST_SKIP() << GoogleContracts::unavailableReason().toStdString();
    // Paths may carry a prefix such as /fb or /admin, as the fake server's base addresses do, and
    // must still be matched to the method behind it.
    struct Case {
        QByteArray method;
        QString path, query;
        QByteArray body;
        const char *method_or_violation; // the most specific method, or a part of the refusal
    };
    // The first five requests are accepted and the others refused. Several refusals differ from a
    // valid request by one detail: bundleID against bundleId shows that field names are
    // case-sensitive, and titel shows that nested objects are checked too.
    const Case cases[] = {
        {"GET", "/v1beta1/projects/p/webApps/1:2:web:3/config", {}, {}, "firebase.projects.webApps.getConfig"},
        {"GET", "/fb/v1beta1/projects/p/androidApps", "pageSize=5", {}, "firebase.projects.androidApps.list"},
        {"POST",
         "/v1beta1/projects/p/iosApps",
         {},
         R"({"bundleId":"a.b","displayName":"X"})",
         "firebase.projects.iosApps.create"},
        {"POST",
         "/v1/projects/p/messages:send",
         {},
         R"({"validate_only":false,"message":{"token":"t"}})",
         "fcm.projects.messages.send"},
        {"PATCH", "/admin/v2/projects/p/config", "updateMask=signIn.email.enabled",
         R"({"signIn":{"email":{"enabled":true}}})", "identitytoolkit.projects.updateConfig"},
        // refused
        {"POST", "/v1beta1/projects/p/watchApps", {}, R"({})", "no published method"},
        {"GET", "/v1beta1/projects/p/androidApps", "color=red", {}, "query parameter 'color' is not declared"},
        {"POST",
         "/v1beta1/projects/p/iosApps",
         {},
         R"({"bundleID":"a.b"})",
         "body.bundleID is not declared by Schema$IosApp"},
        {"POST",
         "/v1/projects/p/messages:send",
         {},
         R"({"message":{"notification":{"titel":"x"}}})",
         "body.message.notification.titel is not declared"},
        {"PATCH", "/admin/v2/projects/p/config", {}, R"({"signIn":{}})", "a partial update without updateMask"},
        {"POST", "/v1beta1/projects/p:addFirebase", {}, "not json", "the body is not JSON"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method.toStdString() + ' ' + c.path.toStdString());
        const GoogleContracts::Verdict verdict = contracts->checkRequest(c.method, c.path, c.query, c.body);
        const QString expected = QString::fromLatin1(c.method_or_violation);
        // The verdict picks the comparison, yet a wrong verdict still fails. If the watchApps
        // request were accepted, its method name would be compared with "no published method".
        // value(0) gives an empty string when no method matched, so that case needs no separate
        // guard.
        if (verdict.violation.isEmpty())
            EXPECT_EQ(verdict.methods.value(0), expected) << verdict.methods.join(", ").toStdString();
        else
            EXPECT_TRUE(verdict.violation.contains(expected)) << verdict.violation.toStdString();
    }
    // Answers: a web app's config is the firebaseConfig object, not a file.
    const QStringList webConfig = {QStringLiteral("firebase.projects.webApps.getConfig")};
    // An empty string means that the answer fits the method; otherwise the text names the first
    // thing to look at, here by its path within the answer.
    EXPECT_EQ(contracts->checkAnswer(webConfig, 200, R"({"apiKey":"k","appId":"a","projectId":"p"})"), QString());
    const QString refusal =
        contracts->checkAnswer(webConfig, 200, R"({"configFilename":"f","configFileContents":"e30"})");
    EXPECT_TRUE(refusal.contains("answer.configFileContents is not declared by Schema$WebAppConfig"))
        << refusal.toStdString();
}

class FakeServerChecks : public GoogleFixture {};

TEST_F(FakeServerChecks, ATokenOtherThanTheAcceptedOneIsRefusedLikeGoogleDoes) {
    signInWith(QStringLiteral("right"));
    // The scripted answer stays the same for both calls below, so the accepted token is what makes
    // the second one fail.
    server.script("GET", QStringLiteral("/fb/v1beta1/projects"), {200, R"({"results":[]})"});
    const FirebaseManagementApi api = clients.firebaseManagementApi();
    EXPECT_NO_THROW(await(api.listProjects()));
    // Changes the server's side alone. The store still holds "right", so the client goes on
    // sending a token that is now refused.
    server.acceptToken("another");
    const QString failure = failureOf(api.listProjects());
    EXPECT_TRUE(failure.startsWith("HttpException: 401")) << failure.toStdString();
    EXPECT_TRUE(failure.contains("UNAUTHENTICATED")) << failure.toStdString();
}

TEST_F(FakeServerChecks, ABodyWithoutJsonContentTypeIsReported) {
    QStringList reported;
    // Collects violations in a list, so the test can check that exactly one was reported and what
    // it says.
    server.onViolation([&](const QString &violation) { reported << violation; });
    server.acceptToken("t");
    // The request is built by hand because it needs a wrong header. Token, path and body are all
    // acceptable, which leaves the content type as the one thing to object to.
    QNetworkRequest request(QUrl(server.url() + QStringLiteral("/v1beta1/projects/p/webApps")));
    request.setRawHeader("Authorization", "Bearer t");
    request.setRawHeader("Content-Type", "text/plain");
    QNetworkAccessManager network;
    QNetworkReply *reply = network.post(request, R"({"displayName":"X"})");
    // The reply arrives through the event loop of this same thread, so the test has to keep events
    // running while it waits.
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("Content-Type 'text/plain'")) << reported[0].toStdString();
    // The network manager is the reply's parent and would delete it too, which covers an early
    // return from the assertions above. Deleting it here first is fine, since a deleted child
    // leaves its parent's list.
    delete reply;
}

} // namespace
