#include "google/google_fixture.h"
#include "base/errors.h"
#include "services/http_service.h"
#include "support/await.h"
#include "support/failure_of.h"

#include <QTcpServer>

namespace {

using Json = HttpService::Json;

class HttpServiceTest : public GoogleFixture {
protected:
    void SetUp() override {
        signInWith(QStringLiteral("tok-A"));
        server.checkNoContracts();  // these tests exercise the transport on paths of their own
    }
    HttpService http = clients.httpService(server.url() + QStringLiteral("/api"));
};

TEST_F(HttpServiceTest, RequestsCarryTheBearerTokenAndJsonBodies) {
    server.script("GET", QStringLiteral("/api/projects"), {200, R"({"projects":[]})"});
    server.script("POST", QStringLiteral("/api/projects"), {200, R"({"name":"operations/1"})"});
    server.script("PATCH", QStringLiteral("/api/p/config"), {201, R"({})"});

    EXPECT_EQ(await(http.get(QStringLiteral("projects"))), Json::parse(R"({"projects":[]})"));
    EXPECT_EQ(await(http.post(QStringLiteral("projects"), Json{{"zeta", 1}, {"alpha", "é"}}))["name"], "operations/1");
    EXPECT_EQ(await(http.patch(QStringLiteral("p/config?updateMask=a.b,c.d"), Json{{"k", true}})), Json::object());

    const auto &requests = server.requests();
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
    await(http.get(QString()));
    signInWith(QStringLiteral("tok-B"));
    await(http.get(QString()));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].path, QStringLiteral("/api/"));
    EXPECT_EQ(server.requests()[1].header("Authorization"), "Bearer tok-B");
}

TEST_F(HttpServiceTest, NoTokenOrAnEmptyOneFailsBeforeAnyRequest) {
    for (const std::optional<QString> &stored : {std::optional<QString>(), std::optional<QString>(QString())}) {
        platform.credentials.entries.clear();
        if (stored) platform.credentials.entries.insert(QStringLiteral("google_access_token"), *stored);
        EXPECT_EQ(failureOf(http.get(QStringLiteral("projects"))), QStringLiteral("Exception: No access token available"));
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

TEST_F(HttpServiceTest, AnswersMapToFailures) {
    struct Case {
        int status;
        QByteArray body;
        QString expected; // exact text, or a prefix ending in "…"
    };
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
        server.script("GET", QStringLiteral("/api/x"), {c.status, c.body});
        const QString failure = failureOf(http.get(QStringLiteral("x")));
        if (c.expected.endsWith(u'…'))
            EXPECT_TRUE(failure.startsWith(c.expected.chopped(1))) << failure.toStdString();
        else
            EXPECT_EQ(failure, c.expected);
    }
}

TEST_F(HttpServiceTest, HttpExceptionKeepsStatusAndRawBody) {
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
    const quint16 port = closed.serverPort();
    closed.close();
    const HttpService unreachable = clients.httpService(QStringLiteral("http://127.0.0.1:%1/v1").arg(port));
    EXPECT_EQ(failureOf(unreachable.get(QStringLiteral("projects"))),
              QStringLiteral("Exception: An unexpected error occurred: Connection refused"));
}

TEST_F(HttpServiceTest, ARequestLeftUnansweredTimesOut) {
    server.script("POST", QStringLiteral("/api/slow"), FakeGoogleServer::Answer{200, "{}", true});
    const HttpService impatient(server.url() + QStringLiteral("/api"), clients.signInService(),
                                std::chrono::milliseconds(200));
    EXPECT_EQ(failureOf(impatient.post(QStringLiteral("slow"), Json::object())),
              QStringLiteral("Exception: An unexpected error occurred: No answer from 127.0.0.1 within 0.2 s"));
    EXPECT_EQ(server.requests().size(), 1);  // sent once, never retried
}

TEST(HttpTimeoutSettingTest, ComesFromTheEnvironmentWithADefault) {
    const struct {
        const char *value;
        long long expectedMs;
    } table[] = {{nullptr, 30000}, {"5000", 5000}, {"0", 30000}, {"-1", 30000}, {"soon", 30000}};
    for (const auto &row : table) {
        QProcessEnvironment env;
        if (row.value) env.insert(QStringLiteral("PENDREL_HTTP_TIMEOUT_MS"), QString::fromLatin1(row.value));
        EXPECT_EQ(Settings::fromEnvironment(env).httpTimeout.count(), row.expectedMs) << (row.value ? row.value : "unset");
    }
}

TEST_F(HttpServiceTest, TextThatIsNotAUrlFailsUnwrapped) {
    const HttpService broken = clients.httpService(QStringLiteral("http://[::1"));
    const QString failure = failureOf(broken.get(QStringLiteral("x")));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("FormatException: "))) << failure.toStdString();
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
