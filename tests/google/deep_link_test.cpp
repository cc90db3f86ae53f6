/*
 * Follows a sign-in from the opened browser page to the link that answers it, and checks what ends
 * up in the credential store, the user state, the dialogs and the console. A sign-in leaves its
 * state in the shared pending object; a link handed to DeepLinkService is matched against it, and
 * the token is then stored or the link refused. The later tests drive UserNotifier and the
 * handling of a 401 directly, without links. Much of the work finishes in the event loop, so tests
 * wait for a condition or process events before they check.
 */
#include "google/google_fixture.h"
#include "platform/deep_link_receiver.h"
#include "services/deep_link_service.h"
#include "base/errors.h"
#include "support/await.h"
#include "support/captured_output.h"

#include <QFileOpenEvent>
#include <QUrlQuery>

namespace {

// The user state is loaded before links are connected, so each test begins signed out with loading
// finished. The tests deliver through receiver without calling start(), so initDeepLinks has to
// leave it started.
class DeepLinkTest : public GoogleFixture {
protected:
    void SetUp() override {
        await(user.build());
        service.initDeepLinks(receiver, clients);
    }

    // Starts a sign-in as the user would and returns the state it sent.
    QString startSignIn() {
        await(clients.signInService().signIn());
        // The state is read back from the page address just opened, since that is where an
        // answering link would get it. A sign-in must have opened a page by then, as last() needs
        // a list that is not empty.
        return QUrlQuery(platform.urlOpener.opened.last()).queryItemValue(QStringLiteral("state"));
    }

    QString stored(const char *key) const { return platform.credentials.entries.value(QString::fromLatin1(key)); }

    DeepLinkReceiver receiver;
    DeepLinkService service;
};

TEST_F(DeepLinkTest, AnsweringLinkStoresTheTokenUnderBothKeysAndSignsIn) {
    const QString state = startSignIn();
    receiver.deliver(QUrl(QStringLiteral("sample:?access_token=ya29.abc&state=") + state));
    // Delivery returns before the token is stored, so the test waits for both the user state and
    // the store entry.
    ASSERT_TRUE(waitUntil([&] { return user.isSignedIn() && !stored("google_access_token").isEmpty(); }));
    EXPECT_EQ(stored("google_access_token"), QStringLiteral("ya29.abc"));
    EXPECT_EQ(stored("auth_token"), QStringLiteral("ya29.abc"));
    EXPECT_EQ(user.user().accessToken, QStringLiteral("ya29.abc"));
}

// An older redirect page drops the state; its links are taken only where
// the deployment allows it, and then only while a sign-in is pending.
TEST_F(DeepLinkTest, LinkWithoutStateNeedsTheSettingThatAllowsIt) {
    Settings allowing = clients.settings();
    allowing.allowLinksWithoutState = true;
    DeepLinkReceiver otherReceiver;
    DeepLinkService lenient;
    // The second service gets its own receiver but the same pending and user objects. That is why
    // a sign-in started through the fixture's clients can be answered here.
    lenient.initDeepLinks(otherReceiver, GoogleClients(allowing, platform.services(), pending, user));
    startSignIn();
    lenient.handleDeepLink(QUrl(QStringLiteral("sample://auth/done?other=1&access_token=tok")));
    ASSERT_TRUE(waitUntil([&] { return user.isSignedIn(); }));
    EXPECT_EQ(stored("google_access_token"), QStringLiteral("tok"));
    EXPECT_TRUE(platform.dialogs.shown.isEmpty());
}

TEST_F(DeepLinkTest, LinksThatAreNotAnswersStoreNothing) {
    // An empty console or told means silence is expected, and silence is checked as strictly as a
    // message.
    struct Case {
        const char *name;
        bool signInStarted;
        QString link;
        QByteArray console; // the line printed, if any
        QString told;       // what the window tells the user, if anything
    };
    // The first three links have a foreign scheme or no usable token and are passed over without a
    // word. The last three do carry a token, so each refusal prints one line and opens one dialog
    // that gives the reason.
    const QList<Case> cases = {
        {"other scheme", true, QStringLiteral("https://x/?access_token=secret-1"), "", {}},
        {"no token", true, QStringLiteral("sample://x?state=abc"), "", {}},
        {"empty token", true, QStringLiteral("sample://x?access_token="), "", {}},
        {"nothing pending", false, QStringLiteral("sample://x?access_token=secret-2"),
         "Ignored a sign-in link: no sign-in started by Pendrel is pending\n", "no sign-in was started"},
        {"forged state", true, QStringLiteral("sample://x?access_token=secret-3&state=forged"),
         "Ignored a sign-in link: its state does not match the pending sign-in\n", "does not belong"},
        {"no state", true, QStringLiteral("sample://x?access_token=secret-4"),
         "Ignored a sign-in link: it carries no state\n", "carries no state"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PendingSignIn fresh;
        // Swapping the contents keeps the object that clients was built with, while no sign-in
        // from the previous case remains pending.
        std::swap(pending, fresh);
        platform.dialogs.shown.clear();
        if (c.signInStarted) startSignIn();
        // Capturing starts after the sign-in, so the text holds what handling the link prints and
        // nothing from starting it.
        CapturedOutput output;
        service.handleDeepLink(QUrl(c.link));
        // Runs work that is already queued; otherwise a token stored slightly later would escape
        // the checks below.
        QCoreApplication::processEvents();
        const QByteArray printed = output.text();
        EXPECT_EQ(printed, c.console);
        // The tokens in the table contain this word, so it shows at once if a message repeats one.
        // The dialog is held to the same rule and may not show the link either.
        EXPECT_FALSE(printed.contains("secret"));
        EXPECT_TRUE(platform.credentials.entries.isEmpty());
        EXPECT_FALSE(user.isSignedIn());
        if (c.told.isEmpty()) {
            EXPECT_TRUE(platform.dialogs.shown.isEmpty());
        } else {
            ASSERT_EQ(platform.dialogs.shown.size(), 1);
            const auto &dialog = platform.dialogs.shown.first();
            EXPECT_EQ(dialog.title, QStringLiteral("Sign-in Not Completed"));
            EXPECT_TRUE(dialog.content.contains(c.told)) << dialog.content.toStdString();
            EXPECT_FALSE(dialog.content.contains("secret") || dialog.content.contains("sample:"));
        }
    }
}

// A genuine answer that comes after its sign-in ran out is not taken, and the
// user learns why and can sign in again.
TEST_F(DeepLinkTest, LateAnswerTellsTheUserAndOffersANewSignIn) {
    PendingSignIn::TimePoint now;
    // The clock returns the local variable now, so the test moves time by adding to it instead of
    // waiting. The clock refers to that variable, so pending may ask for the time only while this
    // test body runs.
    PendingSignIn timed(std::chrono::minutes(15), [&now] { return now; });
    std::swap(pending, timed);
    const QString state = startSignIn();
    // Exactly the full lifetime passes, which fixes the boundary: an answer at 15 minutes is
    // already too late.
    now += std::chrono::minutes(15);
    service.handleDeepLink(QUrl(QStringLiteral("sample:?access_token=late-token&state=") + state));
    QCoreApplication::processEvents();
    EXPECT_FALSE(user.isSignedIn());
    EXPECT_TRUE(platform.credentials.entries.isEmpty());
    ASSERT_EQ(platform.dialogs.shown.size(), 1);
    EXPECT_TRUE(platform.dialogs.shown.first().content.contains("came too late"));
    EXPECT_EQ(platform.dialogs.shown.first().actionLabel, QStringLiteral("Sign In"));
    // Starting the sign-in has already opened a page, so the button is judged by one more page
    // than before.
    const qsizetype opened = platform.urlOpener.opened.size();
    platform.dialogs.shown.first().onAction();
    EXPECT_TRUE(waitUntil([&] { return platform.urlOpener.opened.size() == opened + 1; }));
}

// The redirect page hands on Google's refusal: the sign-in ends, the prompt's
// wait ends, and the user learns why; nothing is stored.
TEST_F(DeepLinkTest, GooglesRefusalEndsTheSignInAndTheWait) {
    DeepLinkReceiver otherReceiver;
    DeepLinkService prompted;
    // This service has a prompt, but the sign-in below starts through the fixture's clients. The
    // prompt therefore records a single event, the close caused by the refusal.
    prompted.initDeepLinks(otherReceiver, GoogleClients(clients.settings(), platform.withPrompt(), pending, user));
    const QString state = startSignIn();
    CapturedOutput output;
    prompted.handleDeepLink(QUrl(QStringLiteral("sample://auth?error=access_denied&state=") + state));
    EXPECT_EQ(platform.signInPrompt.events, QStringList{QStringLiteral("close")});
    ASSERT_EQ(platform.dialogs.shown.size(), 1);
    EXPECT_EQ(platform.dialogs.shown[0].content,
              QStringLiteral("Google did not sign you in (access_denied). Please sign in again."));
    EXPECT_EQ(platform.dialogs.shown[0].actionLabel, QStringLiteral("Sign In"));
    EXPECT_EQ(output.text(), "Google refused the sign-in: access_denied\n");
    EXPECT_TRUE(platform.credentials.entries.isEmpty());
    // Even the correct state is no longer accepted, which shows that the refusal used up the
    // pending sign-in.
    EXPECT_EQ(pending.accept(state), PendingSignIn::Verdict::NotPending);
}

TEST_F(DeepLinkTest, ReplayedAnswerIsIgnored) {
    const QString state = startSignIn();
    const QUrl link(QStringLiteral("sample:?access_token=first&state=") + state);
    receiver.deliver(link);
    ASSERT_TRUE(waitUntil([&] { return user.isSignedIn(); }));
    // Signing out in between makes the second delivery visible: had the user stayed signed in, the
    // last check could not tell whether the replayed link was taken.
    await(user.clearToken());
    receiver.deliver(link);
    QCoreApplication::processEvents();
    EXPECT_FALSE(user.isSignedIn());
}

TEST(DeepLinkReceiverTest, KeepsLinksUntilStartedAndTakesFileOpenEvents) {
    DeepLinkReceiver receiver;
    QList<QUrl> received;
    // The connection comes before start(), because start() hands over the kept links at once and a
    // listener added later would miss them.
    QObject::connect(&receiver, &DeepLinkReceiver::linkReceived, [&](const QUrl &url) { received << url; });
    receiver.deliver(QUrl(QStringLiteral("sample://early")));
    EXPECT_TRUE(received.isEmpty());
    receiver.start();
    EXPECT_EQ(received, QList{QUrl(QStringLiteral("sample://early"))});

    QFileOpenEvent open(QUrl(QStringLiteral("sample://from-system")));
    QCoreApplication::sendEvent(QCoreApplication::instance(), &open);
    QFileOpenEvent file(QUrl::fromLocalFile(QStringLiteral("/tmp/some.txt")));
    QCoreApplication::sendEvent(QCoreApplication::instance(), &file);
    // One early link and one from the system make two; the event for a local file adds nothing.
    EXPECT_EQ(received.size(), 2);
    EXPECT_EQ(received.last(), QUrl(QStringLiteral("sample://from-system")));

    // The scheme is matched without regard to case, and an option that merely contains the name is
    // not taken for a link.
    EXPECT_TRUE(DeepLinkReceiver::isDeepLink(QStringLiteral("SAMPLE://x")));
    EXPECT_FALSE(DeepLinkReceiver::isDeepLink(QStringLiteral("--sample")));
}

// Has no SetUp of its own, so user is still in Loading and each test decides when build() runs.
class UserStateTest : public GoogleFixture {};

TEST_F(UserStateTest, BuildSetAndClear) {
    QList<UserNotifier::Status> seen;
    QObject::connect(&user, &UserNotifier::changed, [&] { seen << user.status(); });
    EXPECT_EQ(user.status(), UserNotifier::Status::Loading);
    // Places a token in the preferences, while the credential store is empty. After build() the
    // token is in the user state and has been written to the credential store.
    platform.preferences.entries.insert(QStringLiteral("auth_token"), QStringLiteral("legacy"));
    await(user.build());
    // build() announces Loading even though the state was Loading already, so listeners see two
    // changes.
    EXPECT_EQ(seen, (QList{UserNotifier::Status::Loading, UserNotifier::Status::Data}));
    EXPECT_EQ(user.user().accessToken, QStringLiteral("legacy"));
    EXPECT_EQ(platform.credentials.entries.value(QStringLiteral("auth_token")), QStringLiteral("legacy"));

    // Fills the second key as well, so that clearing has two entries to remove.
    signInWith(QStringLiteral("api-token"));
    await(user.clearToken());
    EXPECT_FALSE(user.isSignedIn());
    EXPECT_EQ(user.status(), UserNotifier::Status::Data);
    // Signing out leaves no copy of the token under either key.
    EXPECT_TRUE(platform.credentials.entries.isEmpty());

    await(user.setToken(QStringLiteral("fresh")));
    EXPECT_TRUE(user.isSignedIn());
    EXPECT_EQ(platform.credentials.entries.value(QStringLiteral("auth_token")), QStringLiteral("fresh"));
}

TEST_F(UserStateTest, ReadFailureIsTheErrorStateAndWriteFailureChangesNothing) {
    platform.credentials.failing = true;
    await(user.build());
    EXPECT_EQ(user.status(), UserNotifier::Status::Error);
    EXPECT_EQ(user.error(), QStringLiteral("Exception: keychain unavailable"));
    // The failed write reaches the caller as an exception, and the state stays at the earlier read
    // error instead of showing a token that was not stored.
    EXPECT_THROW(await(user.setToken(QStringLiteral("t"))), Exception);
    EXPECT_EQ(user.status(), UserNotifier::Status::Error);
}

TEST_F(UserStateTest, SessionExpiredSignsOutAndOffersASignIn) {
    platform.credentials.entries.insert(QStringLiteral("auth_token"), QStringLiteral("old"));
    signInWith(QStringLiteral("old"));
    await(user.build());
    const GlobalErrorHandler handler = clients.errorHandler();
    // The second call finds nobody signed in and still shows its dialog, hence two dialogs below.
    await(handler.handle401Error());
    await(handler.handle401Error());
    EXPECT_FALSE(user.isSignedIn());
    EXPECT_TRUE(platform.credentials.entries.isEmpty());
    ASSERT_EQ(platform.dialogs.shown.size(), 2);
    const MessageDialogs::Dialog &dialog = platform.dialogs.shown.first();
    EXPECT_EQ(dialog.title, QStringLiteral("Session Expired"));
    EXPECT_EQ(dialog.content, QStringLiteral("Your session has expired. Please sign in again."));
    EXPECT_EQ(dialog.actionLabel, QStringLiteral("Sign In"));
    EXPECT_FALSE(dialog.dismissibleByOutsideClick);
    // No sign-in page opens by itself; that happens after the user presses the button.
    EXPECT_TRUE(platform.urlOpener.opened.isEmpty());
    platform.dialogs.pressAction(0);
    ASSERT_TRUE(waitUntil([&] { return !platform.urlOpener.opened.isEmpty(); }));
    EXPECT_EQ(platform.urlOpener.opened.first().host(), QStringLiteral("accounts.example"));
}

TEST_F(UserStateTest, SessionExpiredDialogAppearsEvenWhenTheStoreFails) {
    platform.credentials.failing = true;
    CapturedOutput output;
    // The failure to clear the token is printed and does not leave the handler, so await returns
    // normally and the dialog still appears.
    await(clients.errorHandler().handle401Error());
    EXPECT_EQ(platform.dialogs.shown.size(), 1);
    EXPECT_TRUE(output.text().contains("Error clearing token: Exception: keychain unavailable"));
}

} // namespace
