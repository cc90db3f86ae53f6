#include "google/google_fixture.h"
#include "platform/deep_link_receiver.h"
#include "services/connection_check.h"
#include "services/deep_link_service.h"
#include "support/await.h"
#include "support/captured_output.h"

#include <QUrlQuery>

namespace {

class TokenSecrecyTest : public GoogleFixture {};

template <typename T>
void ignoreFailure(QCoro::Task<T> task) {
    try {
        await(std::move(task));
    } catch (const std::exception &) {
    }
}

// A whole run: a forged link, a sign-in answered by a deep link, requests that
// succeed and fail, pollers, a push message, an expired session. The token
// is used on the wire and never appears in anything printed.
TEST_F(TokenSecrecyTest, TokenNeverAppearsInAnyOutput) {
    const QString token = QStringLiteral("ya29.SECRET-token_value");
    const QString forged = QStringLiteral("ya29.FORGED-token_value");
    server.acceptToken(token.toUtf8());
    server.script("GET", QStringLiteral("/crm/v1/projects"), {{200, R"({"projects":[]})"}, {401, "expired"}});
    server.script("GET", QStringLiteral("/crm/v1/operations/o1"), {{200, "{}"}, {200, R"({"done":true})"}});
    server.script("GET", QStringLiteral("/fb/v1beta1/operations/o2"), {500, "boom"});
    server.script("POST", QStringLiteral("/fcm/v1/projects/p/messages:send"), {{200, "{}"}, {403, "no"}});
    QStringList fcmLog;
    const auto log = [&](const QString &line) { fcmLog << line; };

    CapturedOutput output;
    await(user.build());
    DeepLinkReceiver receiver;
    DeepLinkService links;
    links.initDeepLinks(receiver, clients);
    receiver.deliver(QUrl(QStringLiteral("sample://x?access_token=") + forged));

    await(clients.signInService().signIn());
    const QString state = QUrlQuery(platform.urlOpener.opened.last()).queryItemValue(QStringLiteral("state"));
    receiver.deliver(QUrl(QStringLiteral("sample://x?access_token=%1&state=%2").arg(token, state)));
    ASSERT_TRUE(waitUntil([&] { return user.isSignedIn(); }));
    receiver.deliver(QUrl(QStringLiteral("sample://x?access_token=%1&state=%2").arg(forged, state)));

    QObject screen;
    EXPECT_TRUE(await(runConnectionCheck(clients, &screen)));
    clients.gcpProjectApi().pollOperationStatus(QStringLiteral("operations/o1"));
    clients.firebaseManagementApi().pollOperationStatus(QStringLiteral("operations/o2"));
    ASSERT_TRUE(waitUntil([&] { return platform.overlay.events.size() >= 6; }));
    await(clients.fcmService().sendTestMessage(QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("d"),
                                               QStringLiteral("p"), Environment::Dev, log));
    ignoreFailure(clients.fcmService().sendTestMessage(QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("d"),
                                                       QStringLiteral("p"), Environment::Dev, log));
    ignoreFailure(clients.firebaseManagementApi().getProject(QStringLiteral("missing")));
    EXPECT_FALSE(await(runConnectionCheck(clients, &screen)));
    platform.credentials.failing = true;
    ignoreFailure(clients.signInService().saveToken(token));
    ignoreFailure(clients.httpService(server.url()).get(QStringLiteral("x")));
    QByteArray printed = output.text() + fcmLog.join(u'\n').toUtf8();
    // What the window was asked to show counts as output too.
    for (const auto &dialog : platform.dialogs.shown) printed += (dialog.title + dialog.content).toUtf8();

    // The token did its work...
    EXPECT_EQ(server.requests().first().header("Authorization"), "Bearer " + token.toUtf8());
    // Two refused links (no sign-in pending, then a replay) and one expired session.
    EXPECT_EQ(platform.dialogs.shown.size(), 3);
    EXPECT_TRUE(printed.contains("Ignored a sign-in link"));
    EXPECT_TRUE(printed.contains("Connection successful"));
    EXPECT_TRUE(printed.contains("Error checking operation status"));
    // ...and was never printed, in whole or in part.
    for (const QString &secret : {token, forged}) {
        EXPECT_FALSE(printed.contains(secret.toUtf8())) << printed.toStdString();
        EXPECT_FALSE(printed.contains(secret.mid(5, 6).toUtf8())) << printed.toStdString();
    }
}

} // namespace
