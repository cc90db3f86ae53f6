/*
 * Checks sign-in from the address sent to the browser to the verdict on the link that comes back.
 * The SignInTest cases run the service and then read what the fixture's platform recorded: opened
 * addresses, prompt events and stored entries. The fixture's pending object tells them directly
 * whether a sign-in is still open. The PendingSignInTest cases need no fixture and build that
 * object themselves, one of them with a clock moved by hand. The last test uses the real desktop
 * opener instead of the fixture's.
 */
#include "google/google_fixture.h"
#include "base/errors.h"
#include "platform/desktop_url_opener.h"
#include "services/google_sign_in_service.h"
#include "support/await.h"
#include "support/captured_output.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace {

class SignInTest : public GoogleFixture {
protected:
    // The member initialiser runs after the GoogleFixture base is constructed, so clients is ready
    // by then.
    GoogleSignInService service = clients.signInService();
};

// Splits the query while it is still encoded, so the tests see the order of the parameters and the
// exact bytes. An & inside a value is written %26 and does not split a pair.
QList<QByteArray> queryPairs(const QUrl &url) { return url.query(QUrl::FullyEncoded).toLatin1().split('&'); }

TEST_F(SignInTest, AuthorisationUriHasTheSixParametersInOrderThenState) {
    await(service.signIn());
    ASSERT_EQ(platform.urlOpener.opened.size(), 1);
    const QUrl uri = platform.urlOpener.opened.first();
    EXPECT_EQ(uri.toString(QUrl::RemoveQuery), QStringLiteral("https://accounts.example/o/oauth2/v2/auth"));

    const QList<QByteArray> pairs = queryPairs(uri);
    ASSERT_EQ(pairs.size(), 7);
    const QByteArray scopes = "https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fcloud-platform+"
                              "https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fcloud-platform.read-only+"
                              "https%3A%2F%2Fwww.googleapis.com%2Fauth%2Ffirebase+"
                              "https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fservice.management+"
                              "https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fcloudplatformprojects";
    EXPECT_EQ(pairs[0], "scope=" + scopes);
    EXPECT_EQ(pairs[1], "response_type=token+id_token");
    // The value's own ? and = come out as %3F and %3D and its space as +, so x=1 2 stays inside
    // redirect_uri instead of becoming a parameter.
    EXPECT_EQ(pairs[2], "redirect_uri=https%3A%2F%2Fpendrel.example%2Fredirect%3Fx%3D1+2");
    EXPECT_EQ(pairs[3], "client_id=client-123.apps.example");
    EXPECT_TRUE(pairs[4].startsWith("nonce="));
    EXPECT_EQ(pairs[5], "prompt=select_account+consent");
    EXPECT_TRUE(pairs[6].startsWith("state="));
    EXPECT_EQ(pairs[6].size(), QByteArray("state=").size() + 32);
}

TEST_F(SignInTest, NoncesAreFreshAndFromTheAlphabet) {
    // Has 64 characters: 10 digits, 25 capitals (there is no W), 26 small letters and 3 signs. A
    // nonce with a capital W would fail below.
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._");
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString nonce = GoogleSignInService::generateNonce();
        ASSERT_EQ(nonce.size(), 32);
        for (QChar c : nonce) ASSERT_TRUE(alphabet.contains(c)) << nonce.toStdString();
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 200);
    // Two sign-ins send different nonces and different states.
    await(service.signIn());
    await(service.signIn());
    const QUrlQuery first(platform.urlOpener.opened[0]), second(platform.urlOpener.opened[1]);
    EXPECT_NE(first.queryItemValue(QStringLiteral("nonce")), second.queryItemValue(QStringLiteral("nonce")));
    EXPECT_NE(first.queryItemValue(QStringLiteral("state")), second.queryItemValue(QStringLiteral("state")));
}

TEST_F(SignInTest, UnopenedBrowserFailsPrintsAndLeavesNothingPending) {
    platform.urlOpener.result = false;
    CapturedOutput output;
    try {
        await(service.signIn());
        FAIL() << "signIn succeeded";
    } catch (const Exception &error) {
        EXPECT_EQ(error.toString(), QStringLiteral("Exception: Could not launch URL"));
    }
    EXPECT_TRUE(output.text().contains("Error during sign-in: Exception: Could not launch URL\n"));
    // A sign-in left open would give MissingState here, as in VerdictsForLinks, so NotPending
    // shows that the failure ended it too.
    EXPECT_EQ(pending.accept(std::nullopt), PendingSignIn::Verdict::NotPending);
}

// With the window's prompt, a browser that does not open is no dead end: the
// address is shown to open by hand, and the sign-in stays pending until the
// user cancels it.
TEST_F(SignInTest, WithAPromptTheAddressIsShownAndCancelEndsTheSignIn) {
    // Built on the fixture's pending object, so the verdict asked for below concerns the sign-in
    // begun through these clients.
    const GoogleClients prompted(clients.settings(), platform.withPrompt(), pending, user);
    for (const bool browserOpens : {false, true}) {
        SCOPED_TRACE(browserOpens);
        platform.urlOpener.result = browserOpens;
        // Emptied so that the size check counts this pass's event alone. urlOpener.opened keeps
        // growing over both passes, hence last() for the address.
        platform.signInPrompt.events.clear();
        await(prompted.signInService().signIn());
        const QUrl address = platform.urlOpener.opened.last();
        ASSERT_EQ(platform.signInPrompt.events.size(), 1);
        EXPECT_EQ(platform.signInPrompt.events[0],
                  (browserOpens ? QStringLiteral("waiting:") : QStringLiteral("no-browser:")) + address.toString());
        platform.signInPrompt.cancel();
        // The state is the right one, taken from the address: had cancel() left the sign-in
        // pending, the verdict would be Accepted.
        EXPECT_EQ(pending.accept(QUrlQuery(address).queryItemValue(QStringLiteral("state"))),
                  PendingSignIn::Verdict::NotPending);
    }
}

TEST_F(SignInTest, TokenIsSavedAndReadInTheCredentialStore) {
    EXPECT_EQ(await(service.getToken()), std::nullopt);
    await(service.saveToken(QStringLiteral("tok-1")));
    EXPECT_EQ(platform.credentials.entries.value(QStringLiteral("google_access_token")), QStringLiteral("tok-1"));
    EXPECT_EQ(await(service.getToken()), QStringLiteral("tok-1"));
    EXPECT_TRUE(platform.preferences.entries.isEmpty());
}

TEST_F(SignInTest, TokenKeptInTheClearByAnEarlierReleaseMovesOnFirstRead) {
    // The token starts out in the preferences, so the read has to fall back to them, copy the
    // value across and then drop the clear copy.
    platform.preferences.entries.insert(QStringLiteral("google_access_token"), QStringLiteral("old-token"));
    EXPECT_EQ(await(service.getToken()), QStringLiteral("old-token"));
    EXPECT_EQ(platform.credentials.entries.value(QStringLiteral("google_access_token")), QStringLiteral("old-token"));
    EXPECT_FALSE(platform.preferences.entries.contains(QStringLiteral("google_access_token")));
}

TEST_F(SignInTest, StoreFailures) {
    platform.credentials.failing = true;
    CapturedOutput output;
    // Reading never fails: it counts as signed out.
    EXPECT_EQ(await(service.getToken()), std::nullopt);
    EXPECT_THROW(await(service.saveToken(QStringLiteral("tok"))), Exception);
    const QByteArray printed = output.text();
    EXPECT_TRUE(printed.contains("Error retrieving token: Exception: keychain unavailable\n"));
    EXPECT_TRUE(printed.contains("Error saving token: Exception: keychain unavailable\n"));
    // The line break matters: the messages contain the word token, so a search for tok alone would
    // match even when the value was not printed.
    EXPECT_FALSE(printed.contains("tok\n"));
}

TEST_F(SignInTest, FailedMoveKeepsTheOldCopyAndStillUsesIt) {
    platform.preferences.entries.insert(QStringLiteral("auth_token"), QStringLiteral("old"));
    platform.credentials.failingWrites = true;
    TokenStorage storage(platform.credentials, platform.preferences);
    CapturedOutput output;
    EXPECT_EQ(await(storage.read(QStringLiteral("auth_token"))), QStringLiteral("old"));
    EXPECT_EQ(platform.preferences.entries.value(QStringLiteral("auth_token")), QStringLiteral("old"));
    EXPECT_EQ(output.text(), "Could not move auth_token into the credential store: Exception: keychain unavailable\n");
}

TEST_F(SignInTest, RemovingAKeyRemovesTheClearTextCopyToo) {
    platform.preferences.entries.insert(QStringLiteral("auth_token"), QStringLiteral("old"));
    platform.credentials.entries.insert(QStringLiteral("auth_token"), QStringLiteral("new"));
    TokenStorage storage(platform.credentials, platform.preferences);
    await(storage.remove(QStringLiteral("auth_token")));
    // A read falls back to the preferences, so a clear copy left behind would come back here as
    // old instead of nullopt.
    EXPECT_EQ(await(storage.read(QStringLiteral("auth_token"))), std::nullopt);
}

TEST(PendingSignInTest, VerdictsForLinks) {
    PendingSignIn pending;
    EXPECT_EQ(pending.accept(std::nullopt), PendingSignIn::Verdict::NotPending);
    const QString first = pending.begin();
    const QString second = pending.begin();
    // A wrong state leaves both sign-ins pending; otherwise the right state on the next line would
    // get NotPending.
    EXPECT_EQ(pending.accept(QStringLiteral("forged")), PendingSignIn::Verdict::StateMismatch);
    EXPECT_EQ(pending.accept(first), PendingSignIn::Verdict::Accepted);
    // The answer ends every pending sign-in: neither state nor a replay works now.
    EXPECT_EQ(pending.accept(second), PendingSignIn::Verdict::NotPending);
    // A link without a state: refused, unless an older redirect page is allowed.
    pending.begin();
    // The refusal leaves the sign-in pending, so the same link is accepted next, once the second
    // argument allows a missing state.
    EXPECT_EQ(pending.accept(std::nullopt), PendingSignIn::Verdict::MissingState);
    EXPECT_EQ(pending.accept(std::nullopt, true), PendingSignIn::Verdict::Accepted);
    EXPECT_EQ(pending.accept(std::nullopt, true), PendingSignIn::Verdict::NotPending);
}

// A sign-in is pending up to the end of its lifetime and no longer.
TEST(PendingSignInTest, UnansweredSignInExpires) {
    constexpr auto lifetime = std::chrono::minutes(15);
    PendingSignIn::TimePoint now;
    // The clock reads now by reference, so adding to now ages a pending sign-in without any real
    // waiting.
    PendingSignIn pending(lifetime, [&now] { return now; });
    const QString answered = pending.begin();
    now += lifetime - std::chrono::milliseconds(1);
    EXPECT_EQ(pending.accept(answered), PendingSignIn::Verdict::Accepted);

    const QString state = pending.begin();
    // This sign-in is exactly 15 minutes old at the next check and counts as expired, while the
    // one above passed at 1 ms less.
    now += lifetime;
    EXPECT_EQ(pending.accept(state), PendingSignIn::Verdict::Expired);
    EXPECT_EQ(pending.accept(QStringLiteral("other")), PendingSignIn::Verdict::NotPending);
}

// The real opener hands the authorisation address to the desktop unchanged
// (a handler registered for its scheme stands in for the browser), and
// reports false where there is no desktop to open it.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Must stay a slot with this name, because setUrlHandler is given it as the string open and it
    // is looked up at run time.
    void open(const QUrl &url) { urls << url; }
};

TEST_F(SignInTest, TheDesktopOpenerPassesTheAuthorisationAddressOnUnchanged) {
    DesktopUrlOpener opener;
    const QUrl uri = service.buildAuthUri(service.createSignInArgs(QStringLiteral("st-1")));
    EXPECT_FALSE(opener.openUrl(uri)) << "no desktop in this test process: nothing can open it";

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    const bool opened = opener.openUrl(uri);
    // Done before the checks, since a failing ASSERT returns early and would leave the handler
    // pointing at a destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_TRUE(opened);
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.first().toString(QUrl::FullyEncoded), uri.toString(QUrl::FullyEncoded));
}

} // namespace

#include "sign_in_test.moc"
