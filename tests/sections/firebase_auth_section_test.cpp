/*
 * Opens the Firebase Authentication section against the fake Google server and checks the requests
 * it sends, the flags it stores and how it reports failures. The token and the project record are
 * prepared before the section opens, because it takes its flags from the record and probes the
 * Firebase project at once. An answer has to be scripted before the action that asks for it.
 * Messages reach the user in three ways that the tests tell apart: toasts recorded in overlay,
 * session dialogs recorded in dialogs, and styled dialogs that are children of the section.
 */
#include "kit/styled_dialog.h"
#include "screens/shared/labeled_text_field.h"
#include "screens/firebase_auth_section/firebase_auth_section.h"
#include "sections_fixture.h"
#include "support/captured_output.h"
#include "support/memory_credential_store.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kInit = "/v2/projects/acme-shop-dev/identityPlatform:initializeAuth";
const QString kConfig = "/admin/v2/projects/acme-shop-dev/config";
// Google and Apple sign-in both post to this path, so a count of its requests covers the two
// providers together.
const QString kIdps = "/admin/v2/projects/acme-shop-dev/defaultSupportedIdpConfigs";

struct FirebaseAuthSectionTest : SectionsFixture {
    FirebaseAuthSection *open(const QString &environment = "dev") {
        auto *section = openSection<FirebaseAuthSection>("firebase_auth", environment);
        // The section is handed back once it reports ready, so that a test does not click before
        // loading has finished.
        waitUntil([&] { return section->isReady(); });
        return section;
    }
    // Returns the message of the newest error dialog, or an empty string when there is none or it
    // is no longer visible. The visibility check matters because a closed dialog can still be a
    // child of the section.
    QString openErrorDialog(QWidget *section) {
        const auto dialogs = section->findChildren<StyledDialog *>();
        return dialogs.isEmpty() || !dialogs.last()->isVisible() ? QString() : dialogs.last()->message();
    }
    // The provider buttons stay disabled while authentication is off, so tests that click them
    // call this before opening the section.
    void enableAuthOnRecord() {
        project->isAuthEnabledDev = true;
        await(context().projects->updateProject(project));
    }
};

TEST_F(FirebaseAuthSectionTest, WithoutAFirebaseProjectOnlyTheNoticeShowsAndNothingIsAsked) {
    signIn();
    // The id is removed before opening, since even the opening probe needs it.
    project->devFirebaseProjectId.reset();
    FirebaseAuthSection *section = open();
    EXPECT_TRUE(labelTexts().contains("Firebase project ID not configured for this environment."));
    // The button is not created at all here, so the accessor returns null; a disabled button would
    // not pass.
    EXPECT_EQ(section->authButton(), nullptr);
    EXPECT_TRUE(google.requests().isEmpty());
}

TEST_F(FirebaseAuthSectionTest, OpensWithTheRecordsFlagsAndClientId) {
    signIn();
    project->isAuthEnabledDev = true;
    project->isGoogleSignInAuthEnabledDev = true;
    project->isAppleSignInAuthEnabledProd = true; // the other environment's: not shown here
    project->googleClientIdDev = "client-dev";
    await(context().projects->updateProject(project));
    FirebaseAuthSection *section = open();
    EXPECT_EQ(section->authButton()->text(), "Authentication Enabled");
    EXPECT_FALSE(section->authButton()->isEnabled());
    EXPECT_EQ(section->emailButton()->text(), "Enable Email/Password && Anonymus"); // "&&" shows one "&"
    EXPECT_TRUE(section->emailButton()->isEnabled());
    // Google sign-in can be pressed again after it is enabled, as an update, whereas
    // authentication itself is switched on once and its button is then disabled.
    EXPECT_EQ(section->googleButton()->text(), "Google Sign-In Update");
    EXPECT_TRUE(section->googleButton()->isEnabled());
    EXPECT_EQ(section->appleButton()->text(), "Enable Apple Sign-In");
    EXPECT_EQ(section->googleClientIdField()->text(), "client-dev");
    EXPECT_EQ(section->googleSecretField()->input()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(labelTexts().contains("Firebase Authentication for acme-shop-dev"));
}

TEST_F(FirebaseAuthSectionTest, WithAuthenticationOffTheProviderButtonsAreDisabled) {
    signIn();
    FirebaseAuthSection *section = open();
    EXPECT_TRUE(section->authButton()->isEnabled());
    for (QPushButton *button : {section->emailButton(), section->googleButton(), section->appleButton()})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    // Uploading certificates does not depend on authentication being on.
    EXPECT_TRUE(section->shaButton()->isEnabled());
}

TEST_F(FirebaseAuthSectionTest, AlreadyEnabledIsStoredAndShownAsEnabled) {
    signIn();
    // A refusal with this text means the goal is already reached, so the section has to treat this
    // 400 as success.
    google.script("POST", kInit,
                  {400, R"({"error":{"message":"Identity Platform has already been enabled for this project"}})"});
    FirebaseAuthSection *section = open();
    section->authButton()->click();
    ASSERT_TRUE(waitUntil([&] { return stored()->isAuthEnabledDev; }));
    EXPECT_EQ(section->authButton()->text(), "Authentication Enabled");
    EXPECT_TRUE(section->emailButton()->isEnabled());
    // No toast at all may appear, least of all an error for the 400.
    EXPECT_TRUE(overlay.events.isEmpty());
}

TEST_F(FirebaseAuthSectionTest, PlainSuccessChangesOnlyTheSectionsFlag) {
    signIn();
    google.script("POST", kInit, FakeGoogleServer::Answer{});
    FirebaseAuthSection *section = open();
    section->authButton()->click();
    // The wait is on the section's own flag, because the stored one does not change here: unlike
    // the "already enabled" answer, a plain success does not mark the record.
    ASSERT_TRUE(waitUntil([&] { return section->flags().auth; }));
    EXPECT_FALSE(stored()->isAuthEnabledDev);
}

TEST_F(FirebaseAuthSectionTest, FailureWithoutStatusShowsOnlyTheToast) {
    signIn();
    context().settings.identityToolkitUrl = "http://127.0.0.1:9"; // nothing listens: a transport failure
    FirebaseAuthSection *section = open();
    section->authButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !overlay.events.isEmpty(); }));
    // With no HTTP answer there is no status to show, so the text reads "Exception: " where an
    // answered refusal reads "HttpException: " and the code.
    EXPECT_TRUE(overlay.events.first().startsWith("error:Failed to enable authentication: Exception: "))
        << overlay.events.first().toStdString();
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(FirebaseAuthSectionTest, UnauthorizedShowsTheToastAndAsksToSignInAgain) {
    signIn();
    google.script("POST", kInit, {401, R"({"error":"expired"})"});
    FirebaseAuthSection *section = open();
    section->authButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !overlay.events.isEmpty(); }));
    // The toast carries the status and the response body unchanged.
    EXPECT_EQ(overlay.events.first(),
              R"(error:Failed to enable authentication: HttpException: 401 - {"error":"expired"})");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Session Expired");
    EXPECT_FALSE(section->flags().auth);
}

// Only a 401 of the opening probe ends the session; any other failure says
// that Google cannot be reached and keeps the token.
TEST_F(FirebaseAuthSectionTest, ProbeFailureEndsTheSessionOnlyOn401) {
    const struct {
        int status;
        bool expires;
    } cases[] = {{401, true}, {403, false}, {404, false}, {503, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // Signing in is repeated for each row, because the 401 row ends with the token removed.
        signIn();
        // The recorders keep their entries between rows. Without clearing them the wait below
        // would end at once on the previous row's result.
        dialogs.shown.clear();
        overlay.events.clear();
        google.script("GET", "/v1beta1/projects/acme-shop-dev", {c.status, R"({"error":"no"})"});
        // Leaving for the dashboard first makes the next open() a real navigation, so a new
        // section is built and probes again.
        window->router()->go("/");
        open();
        // Either outcome ends the wait, so a wrong one fails in the checks below and not by
        // timeout.
        ASSERT_TRUE(waitUntil([&] { return !dialogs.shown.isEmpty() || !overlay.events.isEmpty(); }));
        const auto token = await(context().platform.credentials->read(QStringLiteral("google_access_token")));
        if (c.expires) {
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_EQ(dialogs.shown[0].title, "Session Expired");
            EXPECT_FALSE(token.has_value());
            EXPECT_FALSE(context().user->isSignedIn());
        } else {
            EXPECT_TRUE(dialogs.shown.isEmpty());
            ASSERT_EQ(overlay.events.size(), 1);
            // For the 503 row the toast ends in "HttpException: 503 - " followed by the scripted
            // body.
            EXPECT_EQ(overlay.events[0], QStringLiteral("error:Google cannot be reached (you are still signed in): "
                                                        "HttpException: %1 - {\"error\":\"no\"}")
                                             .arg(c.status));
            EXPECT_EQ(token, "fake-token");
            EXPECT_TRUE(context().user->isSignedIn());
        }
    }
}

// Both Google fields are needed; a missing one is named and nothing is sent or stored.
TEST_F(FirebaseAuthSectionTest, MissingGoogleClientIdOrSecretSendsNothing) {
    signIn();
    enableAuthOnRecord();
    FirebaseAuthSection *section = open();
    // The client id is checked before the secret: with both fields empty, the message names the
    // client id.
    const struct {
        const char *clientId, *secret, *message;
    } cases[] = {
        {"", "", "Please enter Google Client ID"},
        {"", "s3cret", "Please enter Google Client ID"},
        {"client-123", "", "Please enter Google Secret Key"},
    };
    for (const auto &c : cases) {
        section->googleClientIdField()->input()->setText(c.clientId);
        section->googleSecretField()->input()->setText(c.secret);
        section->googleButton()->click();
        // The dialog is read straight after the click, without waiting, because the refusal needs
        // no answer from the server.
        EXPECT_EQ(openErrorDialog(section), c.message) << c.clientId << "/" << c.secret;
        // Closing the dialogs keeps one row's message from being read as the next row's.
        for (auto *dialog : section->findChildren<StyledDialog *>()) dialog->close();
    }
    EXPECT_EQ(requestCount("POST", kIdps), 0);
    EXPECT_FALSE(stored()->googleClientIdDev.has_value());
}

TEST_F(FirebaseAuthSectionTest, GoogleSecretIsSentAsTypedAndKeptNowhere) {
    signIn();
    enableAuthOnRecord();
    // The request is made to fail so that the checks show what is kept even then.
    google.script("POST", kIdps, {409, R"({"error":"DUPLICATE"})"});
    FirebaseAuthSection *section = open();
    // Capturing starts before the secret is typed, so output written from that point on is
    // searched at the end.
    CapturedOutput output;
    section->googleSecretField()->input()->setText("very-secret");
    section->googleClientIdField()->input()->setText("client-123");
    section->googleButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !overlay.events.isEmpty(); }));
    EXPECT_EQ(overlay.events.first(),
              R"(error:Failed to enable Google Sign-In: HttpException: 409 - {"error":"DUPLICATE"})");
    EXPECT_EQ(google.requests().last().json()["client_secret"], "very-secret");
    // The client id is kept whatever Google answers; the secret is not kept at all.
    EXPECT_EQ(stored()->googleClientIdDev, "client-123");
    EXPECT_FALSE(stored()->isGoogleSignInAuthEnabledDev);
    // The raw bytes of the box file are searched, which finds the secret whichever field it might
    // have been stored in.
    QFile box(BoxFile::pathsFor(documents.path(), QStringLiteral("projects")).box);
    ASSERT_TRUE(box.open(QIODevice::ReadOnly));
    EXPECT_FALSE(box.readAll().contains("very-secret"));
    // The cast is unchecked and relies on the fixture having installed a MemoryCredentialStore.
    // Its entries are then compared one by one.
    auto *credentials = static_cast<MemoryCredentialStore *>(context().platform.credentials);
    for (const QString &value : credentials->entries) EXPECT_NE(value, "very-secret");
    EXPECT_FALSE(output.text().contains("very-secret"));
}

TEST_F(FirebaseAuthSectionTest, AppleNeedsAllThreeFieldsAndSendsTheBundleId) {
    signIn();
    enableAuthOnRecord();
    FirebaseAuthSection *section = open();
    // Only two of the three fields are filled, so the first click has to be refused before
    // anything is sent.
    section->appleClientIdField()->input()->setText("com.acme.shop.signin");
    section->appleKeyIdField()->input()->setText("KEY123");
    section->appleButton()->click();
    EXPECT_EQ(openErrorDialog(section), "Please fill all Apple Sign-In fields");
    EXPECT_EQ(requestCount("POST", kIdps), 0);

    section->appleTeamIdField()->input()->setText("TEAM42");
    google.script("POST", kIdps, FakeGoogleServer::Answer{});
    section->appleButton()->click();
    ASSERT_TRUE(waitUntil([&] { return stored()->isAppleSignInAuthEnabledDev; }));
    const auto body = google.requests().last().json();
    // The bundle id comes from the project. The client id typed above, "com.acme.shop.signin",
    // must not take its place.
    EXPECT_EQ(body["appleSignInConfig"]["bundleIds"], nlohmann::ordered_json::array({"com.acme.shop"}));
    EXPECT_EQ(section->appleButton()->text(), "Apple Sign-In Enabled");
    // Apple sign-in cannot be pressed again once enabled, unlike Google's, which stays available
    // for updates.
    EXPECT_FALSE(section->appleButton()->isEnabled());
}

TEST_F(FirebaseAuthSectionTest, EmailFailureShowsTheErrorDialogAndStoresNothing) {
    signIn();
    enableAuthOnRecord();
    google.script("PATCH", kConfig, {500, "boom"});
    FirebaseAuthSection *section = open();
    section->emailButton()->click();
    // This message depends on the server's answer, so the dialog has to be awaited. Email failures
    // use a dialog where the authentication and Google failures above use a toast.
    ASSERT_TRUE(waitUntil([&] { return !openErrorDialog(section).isEmpty(); }));
    EXPECT_EQ(openErrorDialog(section), "Failed to enable email/password authentication: HttpException: 500 - boom");
    EXPECT_FALSE(stored()->isEmailPasswordAuthEnabledDev);
}

TEST_F(FirebaseAuthSectionTest, WithoutATokenEnablingSaysNotSignedInAndSendsNothing) {
    // There is no signIn() here, so the section opens without a token.
    FirebaseAuthSection *section = open();
    section->authButton()->click();
    EXPECT_EQ(openErrorDialog(section), FirebaseAuthSection::notSignedInMessage);
    // The list of requests is completely empty, so the opening probe is not sent without a token
    // either.
    EXPECT_TRUE(google.requests().isEmpty());
}

TEST_F(FirebaseAuthSectionTest, ShaUploadReadsTheSlugKeystoreInTheProjectFolder) {
    signIn();
    // The keystore is named after the app's slug and placed in the project folder, which is where
    // the upload has to look for it.
    makeKeystore(projectFolder.path(), "my_shop_app");
    const QString shaPath = "/v1beta1/projects/acme-shop-prod/androidApps/1:222:android:ee01/sha";
    google.script("POST", shaPath, FakeGoogleServer::Answer{});
    FirebaseAuthSection *section = open("prod");
    section->shaButton()->click();
    // The progress toast comes first and the success toast second, so two events mean the upload
    // has finished.
    ASSERT_TRUE(waitUntil([&] { return overlay.events.size() >= 2; }));
    EXPECT_EQ(overlay.events,
              QStringList({"show:Updating SHA Certificates", "success:SHA Certificates stored successfully"}));
    ASSERT_EQ(requestCount("POST", shaPath), 2);
    // The two certificates are sent in a fixed order, SHA-1 and then SHA-256, so the SHA-1 request
    // is the last but one.
    const auto sha1 = google.requests()[google.requests().size() - 2].json();
    EXPECT_EQ(sha1["certType"], "SHA_1");
    // A SHA-1 hash has 20 bytes, which makes 40 hex digits, and SHA-256 has 32 bytes, which makes
    // 64. Separators between the bytes would make the text longer and fail these checks.
    EXPECT_EQ(sha1["shaHash"].get<std::string>().size(), 40u);
    EXPECT_EQ(google.requests().last().json()["shaHash"].get<std::string>().size(), 64u);
}

TEST_F(FirebaseAuthSectionTest, ShaUploadWithoutKeystoreSaysWhyAndSendsNothing) {
    signIn();
    FirebaseAuthSection *section = open();
    section->shaButton()->click();
    // Three events are expected: the progress toast, its dismissal, and then the error. Waiting
    // for fewer would make the read of index 2 run past the end.
    ASSERT_TRUE(waitUntil([&] { return overlay.events.size() >= 3; }));
    EXPECT_EQ(overlay.events[1], "dismiss");
    EXPECT_TRUE(overlay.events[2].startsWith("error:Failed to fetch SHA Certificates: Exception: Failed to get SHA "
                                             "certificates: "))
        << overlay.events[2].toStdString();
    EXPECT_EQ(requestCount("POST", "/v1beta1/projects/acme-shop-dev/androidApps/1:111:android:bb01/sha"), 0);
}

TEST_F(FirebaseAuthSectionTest, IosInstructionsOpenTheDocumentation) {
    signIn();
    FirebaseAuthSection *section = open();
    section->iosInstructionsButton()->click();
    // The opener only records the address, and the size is asserted first because the next line
    // reads entry 0.
    ASSERT_EQ(urlOpener.opened.size(), 1);
    EXPECT_EQ(urlOpener.opened[0].toString(), FirebaseAuthSection::iosInstructionsUrl);
}

} // namespace
