/*
 * Works the section widgets of a project's workspace by clicks and typed text, then checks what
 * reached the box file on disk. One test runs a table of actions for dev and then for prod, and
 * compares both environments' fields before and after each action. The other makes a save fail and
 * checks that the widgets, the project in memory and the file all keep the old choice. Both sign
 * in before opening a section, and wait for conditions because loading and saving need not be
 * finished when a click returns.
 */
#include "kit/material_switch.h"
#include "kit/snack_bar_host.h"
#include "screens/ad_mob_section/ad_mob_section.h"
#include "screens/shared/labeled_text_field.h"
#include "screens/firebase_auth_section/firebase_auth_section.h"
#include "screens/project_details/sections/firebase_config/firebase_app_card.h"
#include "screens/project_details/sections/firebase_config/firebase_apps_list.h"
#include "screens/project_details/sections/firebase_config/firebase_config_section.h"
#include "screens/push_notifications_section/push_notifications_section.h"
#include "sections_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

// Every per-environment field of the record for one environment, as text.
QStringList environmentFields(const Project &p, const QString &environment) {
    // Any value other than "prod" selects the dev fields.
    const bool prod = environment == "prod";
    auto flag = [](bool value) { return QString::number(value); };
    // The marker keeps an unset value apart from an empty one, so a change from unset to empty
    // still counts as a change.
    auto text = [](const std::optional<QString> &value) { return value.value_or("<none>"); };
    const std::optional<AdMobConfig> &ads = prod ? p.adMobConfigProd : p.adMobConfigDev;
    // The order is fixed, since the test's last check compares the prod list position by position.
    // AdMob IDs are joined as Android|iOS, for example "ca-app-pub-prod|ca-app-pub-ios-prod".
    return {text(prod ? p.prodFirebaseProjectId : p.devFirebaseProjectId),
            text(prod ? p.prodAndroidAppId : p.devAndroidAppId),
            flag(prod ? p.isAuthEnabledProd : p.isAuthEnabledDev),
            flag(prod ? p.isEmailPasswordAuthEnabledProd : p.isEmailPasswordAuthEnabledDev),
            flag(prod ? p.isGoogleSignInAuthEnabledProd : p.isGoogleSignInAuthEnabledDev),
            flag(prod ? p.isAppleSignInAuthEnabledProd : p.isAppleSignInAuthEnabledDev),
            text(prod ? p.googleClientIdProd : p.googleClientIdDev),
            flag(prod ? p.isPushNotificationsEnabledProd : p.isPushNotificationsEnabledDev),
            flag(prod ? p.isAdMobEnabledProd : p.isAdMobEnabledDev),
            ads ? ads->androidAppId + "|" + ads->iosAppId : "<none>"};
}

struct SectionWritesTest : SectionsFixture {};

// Each action of the three sections, run in each environment, changes its own
// environment's fields and leaves every field of the other one as it was.
TEST_F(SectionWritesTest, NoSectionTouchesTheOtherEnvironment) {
    signIn();
    // This 400 says that the platform is already enabled, and the section must treat it as
    // success: the first action waits for the auth flag to turn on.
    google.script("POST", "/v2/projects/acme-shop-dev/identityPlatform:initializeAuth",
                  {400, "Identity Platform has already been enabled for this project"});
    google.script("POST", "/v2/projects/acme-shop-prod/identityPlatform:initializeAuth",
                  {400, "Identity Platform has already been enabled for this project"});
    for (const QString id : {"acme-shop-dev", "acme-shop-prod"}) {
        google.script("PATCH", "/admin/v2/projects/" + id + "/config", FakeGoogleServer::Answer{});
        google.script("POST", "/admin/v2/projects/" + id + "/defaultSupportedIdpConfigs", FakeGoogleServer::Answer{});
    }
    struct Action {
        const char *name;
        std::function<void(SectionsFixture &, const QString &)> run;
    };
    // The order of the table matters: the second action waits for the auth flag that the first one
    // turns on. The functions get the fixture as an argument and capture nothing.
    const std::vector<Action> actions = {
        {"enable authentication",
         [](SectionsFixture &f, const QString &env) {
             auto *s = f.openSection<FirebaseAuthSection>("firebase_auth", env);
             waitUntil([&] { return s->isReady(); });
             s->authButton()->click();
             waitUntil([&] { return s->flags().auth; });
         }},
        {"email, Google and Apple",
         [](SectionsFixture &f, const QString &env) {
             auto *s = f.openSection<FirebaseAuthSection>("firebase_auth", env);
             waitUntil([&] { return s->isReady() && s->flags().auth; });
             s->emailButton()->click();
             // The environment is part of the typed value, so a value stored on the wrong side can
             // be told apart.
             s->googleClientIdField()->input()->setText("client-" + env);
             s->googleSecretField()->input()->setText("secret-" + env);
             s->googleButton()->click();
             s->appleClientIdField()->input()->setText("a");
             s->appleKeyIdField()->input()->setText("k");
             s->appleTeamIdField()->input()->setText("t");
             s->appleButton()->click();
             // The three sign-in methods are started without a pause between them, and this one
             // wait covers them all.
             waitUntil([&] { return s->flags().emailPassword && s->flags().google && s->flags().apple; });
         }},
        {"push switch",
         [](SectionsFixture &f, const QString &env) {
             f.openSection<PushNotificationsSection>("push_notifications", env)->enableSwitch()->click();
         }},
        {"ads switch and save",
         [](SectionsFixture &f, const QString &env) {
             auto *s = f.openSection<AdMobSection>("ad_mob", env);
             s->enableSwitch()->click();
             s->androidField()->input()->setText("ca-app-pub-" + env);
             s->iosField()->input()->setText("ca-app-pub-ios-" + env);
             s->saveButton()->click();
         }},
    };
    // By the time prod has its turn, dev is fully filled in, so the second pass also shows whether
    // a prod action would reset dev values.
    for (const QString env : {"dev", "prod"}) {
        const QString other = env == "dev" ? "prod" : "dev";
        for (const Action &action : actions) {
            const QStringList otherBefore = environmentFields(*stored(), other);
            const QStringList ownBefore = environmentFields(*stored(), env);
            action.run(*this, env);
            // Waits for the file, not the widget. If nothing changes in time, the check below
            // fails and names the action and the environment.
            waitUntil([&] { return environmentFields(*stored(), env) != ownBefore; });
            EXPECT_NE(environmentFields(*stored(), env), ownBefore) << action.name << " in " << env.toStdString();
            EXPECT_EQ(environmentFields(*stored(), other), otherBefore) << action.name << " in " << env.toStdString();
        }
    }
    EXPECT_EQ(environmentFields(*stored(), "prod"),
              QStringList({"acme-shop-prod", "1:222:android:ee01", "1", "1", "1", "1", "client-prod", "1", "1",
                           "ca-app-pub-prod|ca-app-pub-ios-prod"}));
}

// An app choice the store refuses is taken back: the card shows the stored
// choice again, and the next save from another section does not store the
// refused one behind the user's back.
TEST_F(SectionWritesTest, ARefusedAppChoiceIsPutBack) {
    signIn();
    google.seedWorkspace();
    auto *section = openSection<FirebaseConfigSection>("firebase", "dev");
    FirebaseAppsList *apps = section->appsList();
    // The cards exist only once the app list has arrived from the fake server.
    ASSERT_TRUE(waitUntil([&] { return apps->state() == FirebaseAppsList::State::Apps; }));
    ASSERT_FALSE(apps->cards().isEmpty());
    {
        // The limit equals the present size of the box file, so a write that would make it grow
        // fails. It applies to the whole process, and the inner block lifts it before the later
        // save.
        FullDisk full(boxSize());
        apps->cards()[0]->selectButton()->click();
        // The wait has to stay inside the block, so that the save is tried and refused while the
        // limit holds.
        ASSERT_TRUE(waitUntil([&] { return SnackBarHost::of(window.get())->isShowing(); }));
    }
    EXPECT_TRUE(SnackBarHost::of(window.get())->currentText().startsWith("Failed to save the chosen app: "));
    // SetUp leaves devIosAppId unset, so going back to the stored choice means that no card is
    // selected and neither the list nor the project in memory holds an ID.
    EXPECT_FALSE(apps->cards()[0]->isSelected());
    EXPECT_FALSE(apps->selectedAppId().has_value());
    EXPECT_FALSE(project->devIosAppId.has_value());

    // Another section now saves the same project, which would carry a leftover app ID to the disk.
    openSection<PushNotificationsSection>("push_notifications", "dev")->enableSwitch()->click();
    // Seeing the push flag in the file proves that this save took place; without that, the missing
    // app ID below would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return stored()->isPushNotificationsEnabledDev; }));
    EXPECT_FALSE(stored()->devIosAppId.has_value());
}

} // namespace
