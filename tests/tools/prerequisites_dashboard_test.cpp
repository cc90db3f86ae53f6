/*
 * Checks one prerequisite card's colour, chip and size, then the dashboard that fills such cards
 * from stub tools. Showing the dashboard starts the checks, the spinner stays until they end, and
 * the cards then hold the results; refresh() goes through the same cycle again. The last test
 * deletes the dashboard in the middle of a probe and uses the stub's files and the call log to
 * show that both the probe and the sequence stop.
 */
#include "screens/settings/prerequisite_card.h"
#include "screens/settings/prerequisites_dashboard.h"
#include "services/prerequisites_checker.h"
#include "support/process_state.h"
#include "support/stub_tools.h"
#include "support/wait_until.h"
#include "tools/qt_printers.h"
#include "widgets/material_colors.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Returns nullptr when no card has the name. The results loop asserts on that before it reads the
// card, so a missing card is reported by name instead of crashing the test.
PrerequisiteCard *cardNamed(const PrerequisitesDashboard &dashboard, const QString &name) {
    for (PrerequisiteCard *card : dashboard.cards())
        if (card->name() == name) return card;
    return nullptr;
}

} // namespace

TEST(PrerequisiteCardTest, StatusColourAndChip) {
    using namespace MaterialColors;
    // An installed tool is green whether essential or not. The essential flag decides only for an
    // absent one: red if set-up needs it, orange if it is optional.
    const struct {
        bool essential;
        bool installed;
        const char *version;
        QColor color;
        const char *chip;
    } cases[] = {
        {true, true, "git version 2.39.2", green500, "git version 2.39.2"},
        {true, false, "", red500, "Not Installed"},
        {false, false, "", orange500, "Not Installed"},
        {false, true, "No Version", green500, "No Version"},
        {true, true, "", green500, "No Version"}, // ran, printed nothing
    };
    for (const auto &c : cases) {
        PrerequisiteCard card(QStringLiteral("Tool"), QStringLiteral("What"), QStringLiteral("code"), c.essential);
        card.setStatus(c.installed, QString::fromUtf8(c.version));
        // Compared by name, the "#rrggbb" text, so a failure prints a readable colour.
        EXPECT_EQ(card.statusColor().name(), c.color.name());
        EXPECT_EQ(card.chipText(), QString::fromUtf8(c.chip));
        EXPECT_EQ(card.size(), QSize(200, 180));
    }
}

TEST(PrerequisitesDashboardTest, ChecksOnFirstShowAndFillsTheCards) {
    StubTools tools;
    const QString shims = QStringLiteral(".rbenv/shims");
    tools.addTool(QStringLiteral("git"), QStringLiteral("echo 'git version 2.39.2'"), shims);
    tools.addTool(QStringLiteral("java"), QStringLiteral("echo 'openjdk version \"1.8.0_392\"' >&2"), shims);
    tools.addTool(QStringLiteral("fvm"), QStringLiteral("exit 1"), shims);
    // 127 is the shell's own code for a command it cannot find, so dart looks absent while fvm
    // above merely fails; both cards have to read "Not Installed".
    tools.addTool(QStringLiteral("dart"), QStringLiteral("exit 127"), shims);
    tools.addTool(QStringLiteral("ruby"), QStringLiteral("echo 'ruby 3.2.2 (2023-03-30 revision e51014f9c0)'"), shims);

    PrerequisitesDashboard dashboard;
    // The spinner is up before the first show, as there are no results yet.
    EXPECT_TRUE(dashboard.isShowingSpinner());
    QStringList names;
    for (PrerequisiteCard *card : dashboard.cards()) names.append(card->name());
    // Every tool set-up runs has its card; XcodeGen only where set-up runs it.
    QStringList expectedNames{QStringLiteral("Flutter"), QStringLiteral("Dart"),  QStringLiteral("Git"),
                              QStringLiteral("Java"),    QStringLiteral("Xcode"), QStringLiteral("Android Studio"),
                              QStringLiteral("FVM"),     QStringLiteral("Ruby"),  QStringLiteral("CocoaPods")};
#ifdef Q_OS_MACOS
    expectedNames << QStringLiteral("XcodeGen");
#endif
    // The names were collected in card order, so this fixes the order of the cards as well as
    // their set.
    EXPECT_EQ(names, expectedNames);

    testing::internal::CaptureStdout();
    dashboard.show();
    // Keeps the event loop running while it waits, which the checks started by show() need to get
    // on.
    QTRY_VERIFY_WITH_TIMEOUT(!dashboard.isShowingSpinner(), 10000);
    testing::internal::GetCapturedStdout();

    // Ruby's chip is the bare number cut from the stub's whole line; 3.2.2 is new enough, so no
    // note follows it.
    const struct {
        const char *name;
        bool installed;
        bool essential;
        const char *chip;
    } expected[] = {
        {"Git", true, true, "git version 2.39.2"},
        {"Java", true, true, "openjdk version \"1.8.0_392\""}, // version on standard error
        {"Dart", false, true, "Not Installed"},
        {"FVM", false, false, "Not Installed"},
        {"Android Studio", false, false, "Not Installed"},
        {"Xcode", false, true, "Not Installed"},
        {"Ruby", true, true, "3.2.2"},
        {"CocoaPods", false, true, "Not Installed"},
    };
    for (const auto &row : expected) {
        PrerequisiteCard *card = cardNamed(dashboard, QString::fromUtf8(row.name));
        ASSERT_NE(card, nullptr) << row.name;
        EXPECT_EQ(card->isInstalled(), row.installed) << row.name;
        EXPECT_EQ(card->isEssential(), row.essential) << row.name;
        EXPECT_EQ(card->chipText(), QString::fromUtf8(row.chip)) << row.name;
    }

    // Refresh: the spinner again, and the same results once it ends.
    testing::internal::CaptureStdout();
    dashboard.refresh();
    // The spinner has to be back as soon as refresh() returns, or the wait below would pass at
    // once on the old results.
    EXPECT_TRUE(dashboard.isShowingSpinner());
    QTRY_VERIFY_WITH_TIMEOUT(!dashboard.isShowingSpinner(), 10000);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(cardNamed(dashboard, QStringLiteral("Git"))->isInstalled());
}

TEST(PrerequisitesDashboardTest, ClosingTheDashboardDuringACheckStopsItsProbe) {
    StubTools tools;
    // Two marker files tell a stopped probe from a finished one: git.pid is written at the start,
    // git.done only after the sleep of 5 seconds.
    const QString pidFile = tools.root() + QStringLiteral("/git.pid");
    const QString done = tools.root() + QStringLiteral("/git.done");
    tools.addTool(QStringLiteral("git"),
                  QStringLiteral("echo $$ > '%1'; sleep 5; echo 'git version 2.39.2'; touch '%2'").arg(pidFile, done),
                  QStringLiteral(".rbenv/shims"));
    auto *dashboard = new PrerequisitesDashboard;
    dashboard->show();
    ASSERT_TRUE(waitUntil([&] { return pidIn(pidFile) != 0; }));
    delete dashboard; // while the git probe runs
    // The probe ends with the dashboard, before its own end, and the
    // sequence's next step finds the dashboard gone (a touch of it fails the
    // sanitizer build here); nothing else is probed.
    EXPECT_TRUE(waitUntil([&] { return processEnded(pidIn(pidFile)); }));
    EXPECT_FALSE(QFile::exists(done));
    // git is probed first, so a sequence that went on after the delete would add a second call
    // here.
    EXPECT_EQ(tools.calls(), QStringList{QStringLiteral("git --version")});
}
