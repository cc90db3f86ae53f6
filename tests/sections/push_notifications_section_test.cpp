/*
 * Checks the push notification section: the switch for each environment, the send dialog, the link
 * to the Firebase console and the save button. The section and the test share one project object,
 * so a flag set on it before opening already counts, while stored() shows what has really been
 * saved. Sending goes from the dialog through the section to the fake server, and the result comes
 * back as a snack bar or, for a 401, as a session dialog. The section remembers the dialog's texts
 * between openings, which several tests rely on.
 */
#include "kit/material_switch.h"
#include "kit/snack_bar_host.h"
#include "screens/shared/labeled_text_field.h"
#include "screens/push_notifications_section/push_notifications_section.h"
#include "sections_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

struct PushNotificationsSectionTest : SectionsFixture {
    PushNotificationsSection *open(const QString &environment) {
        return openSection<PushNotificationsSection>("push_notifications", environment);
    }
    SnackBarHost *snackBars() { return SnackBarHost::of(window.get()); }
    // Opens the dialog, types what is given (null keeps the field) and presses Send.
    void send(PushNotificationsSection *section, const char *token, const char *title, const char *body) {
        // The click does nothing while the switch is off, so the project's flag for the
        // environment has to be set before the section is opened.
        section->sendButton()->click();
        SendNotificationDialog *dialog = section->sendDialog();
        // ASSERT_NE leaves only this helper and not the calling test, and it compiles only in
        // functions that return void.
        ASSERT_NE(dialog, nullptr);
        if (token) dialog->tokenField()->input()->setText(token);
        if (title) dialog->titleField()->input()->setText(title);
        if (body) dialog->bodyField()->setPlainText(body);
        dialog->sendButton()->click();
    }
};

TEST_F(PushNotificationsSectionTest, SwitchIsSavedPerEnvironment) {
    PushNotificationsSection *section = open("prod");
    EXPECT_FALSE(section->sendButton()->isEnabled());
    EXPECT_FALSE(section->uploadButton()->isEnabled());
    // Saving stays possible with the switch off. Only sending and uploading depend on it.
    EXPECT_TRUE(section->saveButton()->isEnabled());
    section->enableSwitch()->click();
    ASSERT_TRUE(waitUntil([&] { return stored()->isPushNotificationsEnabledProd; }));
    EXPECT_FALSE(stored()->isPushNotificationsEnabledDev);
    EXPECT_TRUE(section->sendButton()->isEnabled());

    // Each open() navigates again, so these switches show what the project holds for that
    // environment and not a state left in the earlier widget.
    EXPECT_FALSE(open("dev")->enableSwitch()->isChecked());
    EXPECT_TRUE(open("prod")->enableSwitch()->isChecked());
    EXPECT_TRUE(labelTexts().contains("Push Notifications Configuration (PROD)"));
}

TEST_F(PushNotificationsSectionTest, EmptyBodyIsRefusedAndNothingIsSent) {
    // The flag is set on the object alone and not stored, which is enough for the section to
    // enable its send button.
    project->isPushNotificationsEnabledDev = true;
    PushNotificationsSection *section = open("dev");
    // The body is an empty string and not null, so the helper does write it into the field.
    send(section, "device-1", "Hello", "");
    EXPECT_EQ(snackBars()->currentText(), "Please enter both title and body");
    EXPECT_EQ(snackBars()->currentKind(), SnackBarHost::Kind::Error);
    EXPECT_EQ(requestCount("POST", "/v1/projects/acme-shop-dev/messages:send"), 0);
    // A refused message keeps its texts, so the user can complete it without typing the title
    // again.
    EXPECT_EQ(section->texts().title, "Hello");
}

TEST_F(PushNotificationsSectionTest, SendGoesToTheEnvironmentsProjectAndClearsTitleAndBody) {
    signIn();
    project->isPushNotificationsEnabledProd = true;
    // The two answers are used in order: the first send gets the 200 and the second the 400.
    google.script("POST", "/v1/projects/acme-shop-prod/messages:send", {{200, R"({"name":"m1"})"}, {400, "bad token"}});
    PushNotificationsSection *section = open("prod");
    send(section, "device-1", "Hello", "World");
    ASSERT_TRUE(waitUntil([&] { return snackBars()->isShowing(); }));
    EXPECT_EQ(snackBars()->currentText(), "Notification sent successfully");
    EXPECT_EQ(snackBars()->currentKind(), SnackBarHost::Kind::Success);
    EXPECT_EQ(overlay.events, QStringList({"show:Sending notification...", "dismiss"}));
    const auto body = google.requests().last().json();
    EXPECT_EQ(body["message"]["token"], "device-1");
    // With validate_only set, FCM would check the message without delivering it, so it has to be
    // false.
    EXPECT_EQ(body["validate_only"], false);
    // After a send the device token stays for the next message, while title and body are cleared.
    EXPECT_EQ(section->texts().deviceToken, "device-1");
    EXPECT_TRUE(section->texts().title.isEmpty());
    EXPECT_TRUE(section->texts().body.isEmpty());

    // The success message is hidden first, so that what is read next belongs to the second send.
    snackBars()->hideCurrent();
    // The null token leaves the field as the dialog filled it, so this send depends on the
    // remembered "device-1".
    send(section, nullptr, "Again", "Body");
    ASSERT_TRUE(waitUntil([&] { return snackBars()->currentText().startsWith("Failed"); }));
    EXPECT_EQ(snackBars()->currentText(),
              "Failed to send notification: Exception: Failed to send FCM message. Status: 400, Body: bad token");
    EXPECT_EQ(section->texts().deviceToken, "device-1");
    // "Again" is gone although the send failed: once a message has passed the check for empty
    // texts, its title is cleared whatever the server answers.
    EXPECT_TRUE(section->texts().title.isEmpty());
}

// A 401 from FCM means the session is over: the user is asked to sign in
// again instead of being shown the refusal.
TEST_F(PushNotificationsSectionTest, UnauthorizedSendAsksToSignInAgain) {
    signIn();
    project->isPushNotificationsEnabledDev = true;
    google.script("POST", "/v1/projects/acme-shop-dev/messages:send", {401, R"({"error":"expired"})"});
    PushNotificationsSection *section = open("dev");
    send(section, "device-1", "Hello", "World");
    // Waiting for either result lets a wrong one, the snack bar, fail in the checks below and not
    // by timeout.
    ASSERT_TRUE(waitUntil([&] { return !dialogs.shown.isEmpty() || snackBars()->isShowing(); }));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Session Expired");
    EXPECT_FALSE(snackBars()->isShowing());
    EXPECT_FALSE(context().user->isSignedIn());
}

TEST_F(PushNotificationsSectionTest, DialogKeepsItsTextsWhenCancelled) {
    project->isPushNotificationsEnabledDev = true;
    PushNotificationsSection *section = open("dev");
    section->sendButton()->click();
    section->sendDialog()->titleField()->input()->setText("Draft");
    section->sendDialog()->cancelButton()->click();
    // The second click opens the dialog anew, and it has to be filled from the texts the section
    // kept when the first one was cancelled.
    section->sendButton()->click();
    EXPECT_EQ(section->sendDialog()->titleField()->text(), "Draft");
}

TEST_F(PushNotificationsSectionTest, UploadCertificateOpensTheEnvironmentsConsolePage) {
    project->isPushNotificationsEnabledProd = true;
    open("prod")->uploadButton()->click();
    ASSERT_EQ(urlOpener.opened.size(), 1);
    // The page address contains the Firebase project id of the open environment, here the prod
    // one.
    EXPECT_EQ(urlOpener.opened[0].toString(),
              PushNotificationsSection::consoleUrl + "/project/acme-shop-prod/settings/cloudmessaging");
}

TEST_F(PushNotificationsSectionTest, SaveConfigurationSavesAndConfirms) {
    PushNotificationsSection *section = open("dev");
    project->isPushNotificationsEnabledDev = true; // changed on the object, not yet stored
    section->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return snackBars()->isShowing(); }));
    EXPECT_EQ(snackBars()->currentText(), "Push notification settings saved");
    // The button saves the project as it is in memory, so the flag changed above reaches the store
    // although the switch was never clicked.
    EXPECT_TRUE(stored()->isPushNotificationsEnabledDev);
}

} // namespace
