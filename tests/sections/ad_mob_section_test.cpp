/*
 * Checks the AdMob settings form and the rule that its app ids must pass. The rule is run as a
 * table and compared with the set-up shell script, so that the form and the script agree on the
 * characters an id may hold. The section tests type into the form and click, then compare two
 * copies of the data: the record in the store and the project object in memory. A save finishes
 * after the click, so a test waits for the store, the snack bar or the switch before it looks at
 * the rest.
 */
#include "kit/material_switch.h"
#include "kit/snack_bar_host.h"
#include "models/ad_mob_fields.h"
#include "screens/ad_mob_section/ad_mob_section.h"
#include "screens/shared/labeled_text_field.h"
#include "sections_fixture.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

struct AdMobSectionTest : SectionsFixture {
    AdMobSection *open(const QString &environment) { return openSection<AdMobSection>("ad_mob", environment); }
};

// A row pairs an id with its message, empty when the id is valid. The rows also fix the order of
// the checks: emptiness, then the prefix, then the characters. So " ca-app-pub-123" gets the
// prefix message although its space is a forbidden character too. The bare prefix "ca-app-pub-"
// passes.
TEST(AdMobIdRule, Table) {
    const QString characters = QStringLiteral("An AdMob ID holds only letters, digits and - ~ . _ "
                                              "(like ca-app-pub-3940256099942544~3347511713)");
    const struct {
        QString id;
        QString error;
    } cases[] = {
        {"", "Please enter the Android AdMob ID"},
        {" ca-app-pub-123", "AdMob ID should start with ca-app-pub-"},
        {"CA-APP-PUB-123", "AdMob ID should start with ca-app-pub-"},
        {"pub-123", "AdMob ID should start with ca-app-pub-"},
        {"ca-app-pub-", ""},
        {"ca-app-pub-3940256099942544~3347511713", ""},
        {"ca-app-pub-3940256099942544~3347511713 ", characters},
        {"ca-app-pub-39402 56099942544", characters},
        {"ca-app-pub-1\"2", characters},
        {"ca-app-pub-1'2", characters},
        {"ca-app-pub-1/2", characters},
        {"ca-app-pub-1;touch x", characters},
        {"ca-app-pub-1\n2", characters},
        {"ca-app-pub-1$(id)", characters},
        {"ca-app-pub-1é", characters},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AdMobFields::idError(c.id, "Android AdMob ID"), c.error) << '"' << c.id.toStdString() << '"';
        // The set-up's ads script takes every id the form takes, and refuses
        // those the form refuses for their characters.
        if (c.id.isEmpty() || (!c.error.isEmpty() && c.error != characters)) continue;
        // A new folder for each id keeps whatever the script writes for one row away from the
        // next.
        TempDir project;
        QProcess script;
        script.setWorkingDirectory(project.path());
        // QProcess hands over the arguments as a list and no shell parses them first, so quotes, a
        // line break or "$(id)" reach the script exactly as written in the table. The other three
        // ids are valid, so a refusal can only concern the one under test.
        script.start(QStringLiteral("sh"),
                     {QStringLiteral(PENDREL_SCRIPTS_DIR "/setup_admob_credentials.sh"), "--dev-android", c.id,
                      "--dev-ios", "ca-app-pub-1", "--prod-android", "ca-app-pub-1", "--prod-ios", "ca-app-pub-1"});
        ASSERT_TRUE(script.waitForFinished(10000));
        // The verdict is read from the error text and not from the exit code, so a script that
        // stops for some other reason is not counted as refusing the id.
        const bool scriptRefusesId = script.readAllStandardError().contains("is not an ads app id");
        EXPECT_EQ(scriptRefusesId, !c.error.isEmpty()) << '"' << c.id.toStdString() << '"';
    }
}

TEST_F(AdMobSectionTest, InvalidIdsShowTheirMessagesAndStoreNothing) {
    AdMobSection *section = open("dev");
    // Android stays empty and iOS gets a leading space, so one click has to produce both messages:
    // the check does not stop at the first bad field.
    section->iosField()->input()->setText(" ca-app-pub-1");
    section->saveButton()->click();
    EXPECT_EQ(section->androidError(), "Please enter the Android AdMob ID");
    EXPECT_EQ(section->iosError(), "AdMob ID should start with ca-app-pub-");
    EXPECT_FALSE(stored()->adMobConfigDev.has_value());
    EXPECT_FALSE(project->adMobConfigDev.has_value());
}

TEST_F(AdMobSectionTest, ProdSaveReplacesOnlyTheProdConfig) {
    project->adMobConfigDev = AdMobConfig("ca-app-pub-dev-a", "ca-app-pub-dev-i");
    project->adMobConfigProd = AdMobConfig("ca-app-pub-old-a", "ca-app-pub-old-i");
    // The unit ids belong to the old config. The save is expected to drop them, because it puts a
    // new config in place instead of editing the old one.
    project->adMobConfigProd->bannerAdUnitIds = QStringList{"unit"};
    await(context().projects->updateProject(project));
    AdMobSection *section = open("prod");
    EXPECT_EQ(section->androidField()->text(), "ca-app-pub-old-a");
    section->androidField()->input()->setText("ca-app-pub-new-a");
    section->saveButton()->click();
    // The prod config was stored before the section opened, so it can be dereferenced while
    // polling.
    ASSERT_TRUE(waitUntil([&] { return stored()->adMobConfigProd->androidAppId == "ca-app-pub-new-a"; }));
    // The iOS field was not touched, so the text it was loaded with is written back.
    EXPECT_EQ(stored()->adMobConfigProd->iosAppId, "ca-app-pub-old-i");
    EXPECT_TRUE(stored()->adMobConfigProd->bannerAdUnitIds.isEmpty());
    EXPECT_EQ(stored()->adMobConfigDev->androidAppId, "ca-app-pub-dev-a");
    EXPECT_EQ(SnackBarHost::of(window.get())->currentText(), "AdMob configuration saved");
}

TEST_F(AdMobSectionTest, WithoutConfigTheFieldsAreEmptyAndSavingCreatesOne) {
    AdMobSection *section = open("dev");
    EXPECT_TRUE(section->androidField()->text().isEmpty());
    section->androidField()->input()->setText("ca-app-pub-a");
    section->iosField()->input()->setText("ca-app-pub-i");
    section->saveButton()->click();
    // The optional has to hold a value before the next line may dereference it.
    ASSERT_TRUE(waitUntil([&] { return stored()->adMobConfigDev.has_value(); }));
    EXPECT_EQ(stored()->adMobConfigDev->iosAppId, "ca-app-pub-i");
}

TEST_F(AdMobSectionTest, SwitchSavesOnlyTheFlag) {
    project->adMobConfigDev = AdMobConfig("ca-app-pub-a", "ca-app-pub-i");
    await(context().projects->updateProject(project));
    AdMobSection *section = open("dev");
    // This text is left in the field unsaved. If the switch saved the whole form, it would end up
    // in the store.
    section->androidField()->input()->setText("ca-app-pub-typed-not-saved");
    section->enableSwitch()->click();
    ASSERT_TRUE(waitUntil([&] { return stored()->isAdMobEnabledDev; }));
    EXPECT_EQ(stored()->adMobConfigDev->androidAppId, "ca-app-pub-a");
    EXPECT_FALSE(stored()->isAdMobEnabledProd);
}

TEST_F(AdMobSectionTest, FailedSaveLeavesStoreAndRecordAsTheyWere) {
    AdMobSection *section = open("dev");
    section->androidField()->input()->setText("ca-app-pub-a");
    section->iosField()->input()->setText("ca-app-pub-i");
    {
        FullDisk full(boxSize());
        section->saveButton()->click();
        // The save runs on after the click, so the shortage has to last until the snack bar
        // reports the result.
        ASSERT_TRUE(waitUntil([&] { return SnackBarHost::of(window.get())->isShowing(); }));
    }
    EXPECT_TRUE(SnackBarHost::of(window.get())->currentText().startsWith("Failed to save AdMob configuration: "));
    EXPECT_FALSE(stored()->adMobConfigDev.has_value());
    // The object in memory must be unchanged too, or a later save of the project would store the
    // values that failed here.
    EXPECT_FALSE(project->adMobConfigDev.has_value());

    {
        FullDisk full(boxSize());
        section->enableSwitch()->click();
        // The click turns the switch on, and the failed save has to turn it back, so that it shows
        // what is stored.
        ASSERT_TRUE(waitUntil([&] { return !section->enableSwitch()->isChecked(); }));
    }
    EXPECT_FALSE(project->isAdMobEnabledDev);
    EXPECT_FALSE(stored()->isAdMobEnabledDev);
}

} // namespace
