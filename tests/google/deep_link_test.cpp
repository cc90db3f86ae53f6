#include "google/google_fixture.h"
#include "platform/deep_link_receiver.h"
#include "services/deep_link_service.h"
#include "base/errors.h"
#include "support/await.h"
#include "support/captured_output.h"

#include <QFileOpenEvent>
#include <QUrlQuery>

namespace {

class DeepLinkTest : public GoogleFixture {
protected:
    void SetUp() override {
        await(user.build());
        service.initDeepLinks(receiver, clients);
    }

    // Starts a sign-in as the user would and returns the state it sent.
    QString startSignIn() {
        await(clients.signInService().signIn());
        return QUrlQuery(platform.urlOpener.opened.last()).queryItemValue(QStringLiteral("state"));
    }

    QString stored(const char *key) const { return platform.credentials.entries.value(QString::fromLatin1(key)); }

    DeepLinkReceiver receiver;
    DeepLinkService service;
};

TEST_F(DeepLinkTest, AnsweringLinkStoresTheTokenUnderBothKeysAndSignsIn) {
    const QString state = startSignIn();
    receiver.deliver(QUrl(QStringLiteral("sample:?access_token=ya29.abc&state=") + state));
    ASSERT_TRUE(spinUntil([&] { return user.isSignedIn() && !stored("google_access_token").isEmpty(); }));
    EXPECT_EQ(stored("google_access_token"), QStringLiteral("ya29.abc"));
    EXPECT_EQ(stored("auth_token"), QStringLiteral("ya29.abc"));
    EXPECT_EQ(user.user().accessToken, QStringLiteral("ya29.abc"));
}

TEST_F(DeepLinkTest, LinkWithoutStateIsAcceptedWhileASignInIsPending) {
    startSignIn();
    receiver.deliver(QUrl(QStringLiteral("sample://auth/done?other=1&access_token=tok")));
    ASSERT_TRUE(spinUntil([&] { return user.isSignedIn(); }));
    EXPECT_EQ(stored("google_access_token"), QStringLiteral("tok"));
}

TEST_F(DeepLinkTest, LinksThatAreNotAnswersStoreNothing) {
    struct Case {
        const char *name;
        bool signInStarted;
        QString link;
        QByteArray console; // the line printed, if any
    };
    const QList<Case> cases = {
        {"other scheme", true, QStringLiteral("https://x/?access_token=secret-1"), ""},
        {"no token", true, QStringLiteral("sample://x?state=abc"), ""},
        {"empty token", true, QStringLiteral("sample://x?access_token="), ""},
        {"nothing pending", false, QStringLiteral("sample://x?access_token=secret-2"),
         "Ignored a sign-in link: no sign-in started by Pendrel is pending\n"},
        {"forged state", true, QStringLiteral("sample://x?access_token=secret-3&state=forged"),
         "Ignored a sign-in link: its state does not match the pending sign-in\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PendingSignIn fresh;
        std::swap(pending, fresh);
        if (c.signInStarted) startSignIn();
        CapturedOutput output;
        service.handleDeepLink(QUrl(c.link));
        QCoreApplication::processEvents();
        const QByteArray printed = output.text();
        EXPECT_EQ(printed, c.console);
        EXPECT_FALSE(printed.contains("secret"));
        EXPECT_TRUE(platform.credentials.entries.isEmpty());
        EXPECT_FALSE(user.isSignedIn());
    }
}

TEST_F(DeepLinkTest, ReplayedAnswerIsIgnored) {
    const QString state = startSignIn();
    const QUrl link(QStringLiteral("sample:?access_token=first&state=") + state);
    receiver.deliver(link);
    ASSERT_TRUE(spinUntil([&] { return user.isSignedIn(); }));
    await(user.clearToken());
    receiver.deliver(link);
    QCoreApplication::processEvents();
    EXPECT_FALSE(user.isSignedIn());
}

TEST(DeepLinkReceiverTest, KeepsLinksUntilStartedAndTakesFileOpenEvents) {
    DeepLinkReceiver receiver;
    QList<QUrl> received;
    QObject::connect(&receiver, &DeepLinkReceiver::linkReceived, [&](const QUrl &url) { received << url; });
    receiver.deliver(QUrl(QStringLiteral("sample://early")));
    EXPECT_TRUE(received.isEmpty());
    receiver.start();
    EXPECT_EQ(received, QList{QUrl(QStringLiteral("sample://early"))});

    QFileOpenEvent open(QUrl(QStringLiteral("sample://from-system")));
    QCoreApplication::sendEvent(QCoreApplication::instance(), &open);
    QFileOpenEvent file(QUrl::fromLocalFile(QStringLiteral("/tmp/some.txt")));
    QCoreApplication::sendEvent(QCoreApplication::instance(), &file);
    EXPECT_EQ(received.size(), 2);
    EXPECT_EQ(received.last(), QUrl(QStringLiteral("sample://from-system")));

    EXPECT_TRUE(DeepLinkReceiver::isDeepLink(QStringLiteral("SAMPLE://x")));
    EXPECT_FALSE(DeepLinkReceiver::isDeepLink(QStringLiteral("--sample")));
}

class UserStateTest : public GoogleFixture {};

TEST_F(UserStateTest, BuildSetAndClear) {
    QList<UserNotifier::Status> seen;
    QObject::connect(&user, &UserNotifier::changed, [&] { seen << user.status(); });
    EXPECT_EQ(user.status(), UserNotifier::Status::Loading);
    platform.preferences.entries.insert(QStringLiteral("auth_token"), QStringLiteral("legacy"));
    await(user.build());
    EXPECT_EQ(seen, (QList{UserNotifier::Status::Loading, UserNotifier::Status::Data}));
    EXPECT_EQ(user.user().accessToken, QStringLiteral("legacy"));
    EXPECT_EQ(platform.credentials.entries.value(QStringLiteral("auth_token")), QStringLiteral("legacy"));

    signInWith(QStringLiteral("api-token"));
    await(user.clearToken());
    EXPECT_FALSE(user.isSignedIn());
    EXPECT_EQ(user.status(), UserNotifier::Status::Data);
    EXPECT_FALSE(platform.credentials.entries.contains(QStringLiteral("auth_token")));
    // The API clients' key stays until the next sign-in overwrites it.
    EXPECT_EQ(platform.credentials.entries.value(QStringLiteral("google_access_token")), QStringLiteral("api-token"));

    await(user.setToken(QStringLiteral("fresh")));
    EXPECT_TRUE(user.isSignedIn());
    EXPECT_EQ(platform.credentials.entries.value(QStringLiteral("auth_token")), QStringLiteral("fresh"));
}

TEST_F(UserStateTest, ReadFailureIsTheErrorStateAndWriteFailureChangesNothing) {
    platform.credentials.failing = true;
    await(user.build());
    EXPECT_EQ(user.status(), UserNotifier::Status::Error);
    EXPECT_EQ(user.error(), QStringLiteral("Exception: keychain unavailable"));
    EXPECT_THROW(await(user.setToken(QStringLiteral("t"))), Exception);
    EXPECT_EQ(user.status(), UserNotifier::Status::Error);
}

TEST_F(UserStateTest, SessionExpiredSignsOutAndOffersASignIn) {
    platform.credentials.entries.insert(QStringLiteral("auth_token"), QStringLiteral("old"));
    await(user.build());
    const GlobalErrorHandler handler = clients.errorHandler();
    await(handler.handle401Error());
    await(handler.handle401Error());
    EXPECT_FALSE(user.isSignedIn());
    ASSERT_EQ(platform.dialogs.shown.size(), 2);
    const MessageDialogs::Dialog &dialog = platform.dialogs.shown.first();
    EXPECT_EQ(dialog.title, QStringLiteral("Session Expired"));
    EXPECT_EQ(dialog.content, QStringLiteral("Your session has expired. Please sign in again."));
    EXPECT_EQ(dialog.actionLabel, QStringLiteral("Sign In"));
    EXPECT_FALSE(dialog.dismissibleByOutsideClick);
    EXPECT_TRUE(platform.urlOpener.opened.isEmpty());
    platform.dialogs.pressAction(0);
    ASSERT_TRUE(spinUntil([&] { return !platform.urlOpener.opened.isEmpty(); }));
    EXPECT_EQ(platform.urlOpener.opened.first().host(), QStringLiteral("accounts.example"));
}

TEST_F(UserStateTest, SessionExpiredDialogAppearsEvenWhenTheStoreFails) {
    platform.credentials.failing = true;
    CapturedOutput output;
    await(clients.errorHandler().handle401Error());
    EXPECT_EQ(platform.dialogs.shown.size(), 1);
    EXPECT_TRUE(output.text().contains("Error clearing token: Exception: keychain unavailable"));
}

} // namespace
