/*
 * Runs HttpService against a scripted local server and checks both what reaches the wire and how
 * the answer comes back to the caller. A test scripts an answer for a method and path, awaits a
 * call, and then reads the recorded requests or the text of the failure. The fixture's client is
 * bound to the server's /api base, while the token comes from the credential store at request
 * time. Tests of the time limits and the size cap build a client of their own with HttpLimits, two
 * of them against a raw server that controls how bytes are delivered.
 */
#include "google/google_fixture.h"
#include "base/errors.h"
#include "services/http_service.h"
#include "support/await.h"
#include "support/failure_of.h"
#include "support/raw_http_server.h"

#include <QElapsedTimer>
#include <QTcpServer>

namespace {

using namespace std::chrono_literals;
using Json = HttpService::Json;

class HttpServiceTest : public GoogleFixture {
protected:
    void SetUp() override {
        signInWith(QStringLiteral("tok-A"));
        server.checkNoContracts(); // these tests exercise the transport on paths of their own
    }
    // Built before SetUp() signs in. That order works because the client looks the token up per
    // request instead of copying it at construction.
    HttpService http = clients.httpService(server.url() + QStringLiteral("/api"));
};

TEST_F(HttpServiceTest, RequestsCarryTheBearerTokenAndJsonBodies) {
    server.script("GET", QStringLiteral("/api/projects"), {200, R"({"projects":[]})"});
    server.script("POST", QStringLiteral("/api/projects"), {200, R"({"name":"operations/1"})"});
    // The answer is 201, so this also shows that success is not limited to status 200.
    server.script("PATCH", QStringLiteral("/api/p/config"), {201, R"({})"});

    EXPECT_EQ(await(http.get(QStringLiteral("projects"))), Json::parse(R"({"projects":[]})"));
    EXPECT_EQ(await(http.post(QStringLiteral("projects"), Json{{"zeta", 1}, {"alpha", "é"}}))["name"], "operations/1");
    // The query is written into the relative path. The server matches on the path alone and
    // records the query separately, with its comma unescaped.
    EXPECT_EQ(await(http.patch(QStringLiteral("p/config?updateMask=a.b,c.d"), Json{{"k", true}})), Json::object());

    const auto &requests = server.requests();
    // Fatal on a mismatch, since the indexing below would otherwise run past the end.
    ASSERT_EQ(requests.size(), 3);
    for (const auto &request : requests) EXPECT_EQ(request.header("Authorization"), "Bearer tok-A");
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_TRUE(requests[0].body.isEmpty());
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(requests[1].body, QByteArray(R"({"zeta":1,"alpha":"é"})"));
    EXPECT_EQ(requests[2].method, "PATCH");
    EXPECT_EQ(requests[2].query, QStringLiteral("updateMask=a.b,c.d"));
    EXPECT_EQ(requests[2].body, QByteArray(R"({"k":true})"));
}

TEST_F(HttpServiceTest, TokenIsReadForEveryRequest) {
    server.script("GET", QStringLiteral("/api/"), {200, "{}"});
    // An empty relative path still gets the joining slash, so the request goes to /api/ and not
    // /api.
    await(http.get(QString()));
    // The same client object is used again; a token cached from the first call would show up as
    // tok-A in the last check.
    signInWith(QStringLiteral("tok-B"));
    await(http.get(QString()));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].path, QStringLiteral("/api/"));
    EXPECT_EQ(server.requests()[1].header("Authorization"), "Bearer tok-B");
}

TEST_F(HttpServiceTest, NoTokenOrAnEmptyOneFailsBeforeAnyRequest) {
    // Two states are tried: no entry at all, and an entry holding an empty string. Both must count
    // as having no token.
    for (const std::optional<QString> &stored : {std::optional<QString>(), std::optional<QString>(QString())}) {
        platform.credentials.entries.clear();
        if (stored) platform.credentials.entries.insert(QStringLiteral("google_access_token"), *stored);
        EXPECT_EQ(failureOf(http.get(QStringLiteral("projects"))),
                  QStringLiteral("Exception: No access token available"));
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

TEST_F(HttpServiceTest, AnswersMapToFailures) {
    struct Case {
        int status;
        QByteArray body;
        QString expected; // exact text, or a prefix ending in "…"
    };
    // A 4xx or 5xx gives an HttpException with the status and raw body, even an empty one. A 2xx
    // whose body is not a JSON object gives the wrapped Exception instead, and that includes 204,
    // because its empty body does not parse.
    const QList<Case> cases = {
        {404, R"({"error":{"code":404}})", QStringLiteral(R"(HttpException: 404 - {"error":{"code":404}})")},
        {401, "", QStringLiteral("HttpException: 401 - ")},
        {500, "plain text", QStringLiteral("HttpException: 500 - plain text")},
        {200, "[]", QStringLiteral("Exception: An unexpected error occurred: expected a JSON object, got array")},
        {200, "42", QStringLiteral("Exception: An unexpected error occurred: expected a JSON object, got number")},
        {200, "", QStringLiteral("Exception: An unexpected error occurred: [json.exception.parse_error.101]…")},
        {204, "", QStringLiteral("Exception: An unexpected error occurred: [json.exception.parse_error.101]…")},
        {200, "not json", QStringLiteral("Exception: An unexpected error occurred: [json.exception.parse_error.101]…")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // Scripting the same path again replaces the earlier answer, which lets the loop reuse
        // /api/x.
        server.script("GET", QStringLiteral("/api/x"), {c.status, c.body});
        const QString failure = failureOf(http.get(QStringLiteral("x")));
        // The JSON parser's message goes on with position details, so only its start is compared.
        // The ellipsis is a single UTF-16 unit, so chopped(1) removes exactly the marker.
        if (c.expected.endsWith(u'…'))
            EXPECT_TRUE(failure.startsWith(c.expected.chopped(1))) << failure.toStdString();
        else
            EXPECT_EQ(failure, c.expected);
    }
}

TEST_F(HttpServiceTest, HttpExceptionKeepsStatusAndRawBody) {
    // The space after the colon matters: parsing and re-serialising the body would drop it, so the
    // comparison below proves the text is kept as received.
    server.script("GET", QStringLiteral("/api/x"), {403, R"({"error": "denied"})"});
    try {
        await(http.get(QStringLiteral("x")));
        FAIL();
    } catch (const HttpException &error) {
        EXPECT_EQ(error.statusCode(), 403);
        EXPECT_EQ(error.message(), QStringLiteral(R"({"error": "denied"})"));
    }
}

TEST_F(HttpServiceTest, UnreachableServerIsAnUnexpectedError) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Read before close(), because a closed QTcpServer reports port 0. Closing then leaves a port
    // number with no listener, which makes the connection be refused.
    const quint16 port = closed.serverPort();
    closed.close();
    const HttpService unreachable = clients.httpService(QStringLiteral("http://127.0.0.1:%1/v1").arg(port));
    EXPECT_EQ(failureOf(unreachable.get(QStringLiteral("projects"))),
              QStringLiteral("Exception: An unexpected error occurred: Connection refused"));
}

TEST_F(HttpServiceTest, ARequestLeftUnansweredTimesOut) {
    // The last field, true, makes the server take the request but hold back the answer.
    server.script("POST", QStringLiteral("/api/slow"), FakeGoogleServer::Answer{200, "{}", true});
    const HttpService impatient(server.url() + QStringLiteral("/api"), clients.signInService(), HttpLimits{200ms});
    EXPECT_EQ(failureOf(impatient.post(QStringLiteral("slow"), Json::object())),
              QStringLiteral("Exception: An unexpected error occurred: No answer from 127.0.0.1 within 0.2 s"));
    EXPECT_EQ(server.requests().size(), 1); // sent once, never retried
}

// A byte every 50 ms keeps the silence limit from ever firing; the whole
// request's deadline ends it.
TEST_F(HttpServiceTest, AnAnswerThatTricklesInIsCutOffAtTheDeadline) {
    const auto trickling = RawHttpServer::trickling(50ms);
    // The first limit is the allowed silence, the second the deadline for the whole request. Gaps
    // of 50 ms stay below 1000 ms, so the 500 ms deadline ends the call, and the message says 0.5
    // s.
    const HttpService http(trickling->url(), clients.signInService(), HttpLimits{1000ms, 500ms});
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(
        failureOf(http.get(QStringLiteral("x"))),
        QStringLiteral("Exception: An unexpected error occurred: No complete answer from 127.0.0.1 within 0.5 s"));
    // A loose bound: it leaves room for a slow machine but still fails if the call waits far
    // beyond its deadline.
    EXPECT_LT(elapsed.elapsed(), 3000);
}

TEST_F(HttpServiceTest, AnAnswerLargerThanTheCapFailsWithoutBeingKept) {
    // With a declared length the excess is known from the headers; without one it shows only as
    // bytes arrive. In the 404 case the cap wins over the HttpException that status would
    // otherwise give.
    const struct {
        const char *name;
        int status;
        bool declareLength;
    } cases[] = {{"declared", 200, true}, {"ended by closing", 200, false}, {"an error's body", 404, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The body is 2,097,153 bytes against a cap of 1,048,576, so it is about twice what is
        // allowed.
        const auto large = RawHttpServer::sending(c.status, 2 * 1024 * 1024 + 1, c.declareLength);
        const HttpService http(large->url(), clients.signInService(), HttpLimits{1000ms, 5000ms, 1024 * 1024});
        EXPECT_EQ(
            failureOf(http.get(QStringLiteral("x"))),
            QStringLiteral("Exception: An unexpected error occurred: The answer from 127.0.0.1 is larger than 1 MB"));
    }
}

TEST_F(HttpServiceTest, TextThatIsNotAUrlFailsUnwrapped) {
    // The bracket of the IPv6 host is never closed, so the text cannot be parsed as a URL. The
    // failure keeps its own type name, without the "An unexpected error occurred" wrapping that
    // transport failures get.
    const HttpService broken = clients.httpService(QStringLiteral("http://[::1"));
    const QString failure = failureOf(broken.get(QStringLiteral("x")));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("FormatException: "))) << failure.toStdString();
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
