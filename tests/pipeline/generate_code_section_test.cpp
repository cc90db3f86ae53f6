/*
 * Clicks through the code generation section with stub ruby, pod and fvm behind it, and checks its
 * buttons, step label and log. The fixture's world is put into an AppContext, the tests open a
 * section on it, and waitUntil then polls the section or the files the stubs write. A sleeping fvm
 * stub holds a run at a known step, so that the states in between can be checked without racing
 * the run. The last test saves pictures for a person to look at instead of comparing texts.
 */
#include "pipeline/pipeline_fixture.h"

#include "kit/busy_button.h"
#include "screens/generate_code_section/generate_code_section.h"
#include "screens/project_details/section_context.h"
#include "services/app_context.h"
#include "theme/app_theme.h"
#include "widgets/generate_code_header.h"
#include "widgets/terminal_log.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <csignal>

namespace {

// The section over the pipeline fixture's world, driven with the mouse.
class GenerateCodeSectionTest : public PipelineFixture {
protected:
    // The context points at the fixture's own user and pending sign-in, so a section made from it
    // must not be used after the fixture is gone.
    GenerateCodeSectionTest() {
        app.settings = settings();
        app.platform = platform.services();
        app.user = &user;
        app.pendingSignIn = &pending;
    }

    // The section gets no parent, so the caller owns it and must delete it. It is shown because
    // isVisible() on a child is true only when its ancestors are visible too.
    GenerateCodeSection *open(ProjectPtr project) {
        auto *section = new GenerateCodeSection(SectionContext{app, std::move(project), Environment::Dev});
        section->resize(1000, 700);
        section->show();
        return section;
    }

    static QStringList entries(const GenerateCodeSection &section) {
        QStringList result;
        for (qsizetype i = 0; i < section.log()->size(); ++i) result << section.log()->entry(i);
        return result;
    }
    // The entries are joined with line breaks first, so a text may match across two neighbouring
    // entries.
    static bool logHas(const GenerateCodeSection &section, const QString &text) {
        return entries(section).join(u'\n').contains(text);
    }
    // Gives 0 while the file is missing and also while it is still empty, since toInt() turns an
    // empty text into 0. The tests can therefore poll for a value other than 0.
    int sleepingPid() const {
        QFile pid(tools.root() + QStringLiteral("/sleep.pid"));
        return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toInt() : 0;
    }

    AppContext app;
};

TEST_F(GenerateCodeSectionTest, BusyStatesStopAndBothActionsAtOnce) {
    tools.setEnv("STUB_FVM_SLEEP", QStringLiteral("1"));
    std::unique_ptr<GenerateCodeSection> section(open(makeProject()));
    GenerateCodeHeader *header = section->header();
    EXPECT_EQ(header->generateButton()->text(), QStringLiteral("Generate Code"));
    EXPECT_FALSE(header->stopGenerateButton()->isVisible());

    QTest::mouseClick(header->generateButton(), Qt::LeftButton);
    EXPECT_EQ(header->generateButton()->text(), QStringLiteral("Generating Code..."));
    EXPECT_FALSE(header->generateButton()->isEnabled());
    EXPECT_TRUE(header->stopGenerateButton()->isVisible());
    EXPECT_TRUE(header->regenerateButton()->isEnabled());
    // The stub writes the pid once its sleep has started, so from here the run stays inside the
    // first fvm call for up to 30 seconds and the step label cannot move on.
    ASSERT_TRUE(waitUntil([&] { return sleepingPid() != 0; }));
    EXPECT_EQ(header->stepLabel()->text(), QStringLiteral("Step 8 of 16: Fetching packages"));
    EXPECT_TRUE(header->stepLabel()->isVisible());

    // The other action runs meanwhile: it empties the shared log first.
    QTest::mouseClick(header->regenerateButton(), Qt::LeftButton);
    EXPECT_EQ(header->regenerateButton()->text(), QStringLiteral("Regenerating Firebase..."));
    EXPECT_FALSE(header->regenerateButton()->isEnabled());
    // value(0) gives an empty string for an empty log, so a missing line fails the check instead
    // of stopping the program.
    EXPECT_EQ(entries(*section).value(0), QStringLiteral("\nRegenerating Firebase configuration files..."));
    ASSERT_TRUE(waitUntil([&] { return !section->isRegenerating(); }));
    EXPECT_EQ(entries(*section).last(), QStringLiteral("\nFirebase configuration files regenerated successfully! 🎉"));
    EXPECT_TRUE(header->regenerateButton()->isEnabled());
    // The two actions share the log but not their state: the end of the regeneration must leave
    // the generation running.
    EXPECT_TRUE(section->isGenerating());

    QTest::mouseClick(header->stopGenerateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !section->isGenerating(); }));
    EXPECT_EQ(entries(*section).last(), QStringLiteral("\n❌ Error during code generation: Stopped by the user"));
    EXPECT_TRUE(header->generateButton()->isEnabled());
    EXPECT_EQ(header->generateButton()->text(), QStringLiteral("Generate Code"));
    EXPECT_FALSE(header->stopGenerateButton()->isVisible());
    EXPECT_FALSE(header->stepLabel()->isVisible());
    EXPECT_FALSE(logHas(*section, QStringLiteral("Step 9 of 16")));
}

// The red line names the command and its folder and says what to do.
TEST_F(GenerateCodeSectionTest, AFailingFirstCommandEndsWithTheRedLine) {
    tools.setEnv("STUB_FAIL", QStringLiteral("ruby"));
    std::unique_ptr<GenerateCodeSection> section(open(makeProject()));
    // This line stands for an earlier run's output. The check after the click comes before any
    // waiting, so the click itself has to empty the log.
    section->log()->append(QStringLiteral("left from before"));
    QTest::mouseClick(section->header()->generateButton(), Qt::LeftButton);
    EXPECT_FALSE(logHas(*section, QStringLiteral("left from before")));
    ASSERT_TRUE(waitUntil([&] { return !section->isGenerating(); }));
    EXPECT_EQ(entries(*section).last(),
              QStringLiteral("\n❌ Error during code generation: Exception: Command failed with exit code 1: "
                             "`ruby --version` in %1. Its output above says why; put that right, then try again.")
                  .arg(folder));
    EXPECT_TRUE(section->header()->generateButton()->isEnabled());
}

TEST_F(GenerateCodeSectionTest, ARunOutlivesItsRemovedSection) {
    tools.setEnv("STUB_FVM_SLEEP", QStringLiteral("1"));
    // A QPointer and not a unique_ptr, because the test deletes the section itself in the middle
    // of the run.
    QPointer<GenerateCodeSection> section = open(makeProject());
    QTest::mouseClick(section->header()->generateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sleepingPid() != 0; }));
    delete section.data();
    // Let the run go on to its end, which its next fvm call brings about
    // (the renaming and the keystore come first); its lines and its end find
    // no section.
    tools.setEnv("STUB_FVM_SLEEP", QString());
    // The stub counts the recorded calls, its own included: the sleeping call was number 1, so the
    // next one is number 2 and fails. The signal below ends only the sleep, after which the first
    // call's wait returns and that call still succeeds.
    tools.setEnv("STUB_FVM_FAIL_CALL", QStringLiteral("2"));
    ::kill(sleepingPid(), SIGTERM);
    const auto fvmCalls = [&] {
        const QList<ToolCall> calls = toolCalls();
        return std::count_if(calls.begin(), calls.end(), [](const ToolCall &c) { return c.tool == u"fvm"; });
    };
    ASSERT_TRUE(waitUntil([&] { return fvmCalls() == 2; }));
    // The run then ends by itself at the failed call: the folder it was
    // making beside the project folder goes, and no further command starts.
    const auto staging = [this] {
        return QDir(work.path()).entryList({QStringLiteral("app.new-*")}, QDir::Dirs | QDir::Hidden).size();
    };
    EXPECT_TRUE(waitUntil([&] { return staging() == 0; }));
    // Counted again after the clean-up, so that a third call started in the meantime would show.
    EXPECT_EQ(fvmCalls(), 2);
}

// Renders the section idle, running, failed and succeeded in both themes into
// $PENDREL_RENDER_DIR (when set), for looking at them.
TEST_F(GenerateCodeSectionTest, RendersItsFourStates) {
    const QString dir = qEnvironmentVariable("PENDREL_RENDER_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "set PENDREL_RENDER_DIR to render";
    QDir().mkpath(dir);
    tools.setEnv("STUB_FVM_SLEEP", QStringLiteral("1"));
    for (const bool dark : {false, true}) {
        AppTheme::apply(*qApp, dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        const auto save = [&](GenerateCodeSection &s, const char *state) {
            // qWait() runs the event loop, so pending layout and paint events are handled before
            // the picture is taken.
            QTest::qWait(400);
            s.grab().save(QStringLiteral("%1/generate_code_%2_%3.png").arg(dir, QString::fromLatin1(state), theme));
        };
        // The light round leaves a project folder, a pid and a call record behind. An old pid
        // would end the wait for the sleeping stub at once, and the running picture could then
        // come too early.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile::remove(tools.root() + QStringLiteral("/sleep.pid"));
        QFile::remove(tools.root() + QStringLiteral("/record.txt"));
        std::unique_ptr<GenerateCodeSection> section(open(makeProject()));
        save(*section, "idle");
        section->generateCode();
        ASSERT_TRUE(waitUntil([&] { return sleepingPid() != 0; }));
        save(*section, "running");
        // A stopped run ends with the error line, so stopping serves for the failed picture.
        section->stopGenerating();
        ASSERT_TRUE(waitUntil([&] { return !section->isGenerating(); }));
        save(*section, "failed");
        tools.setEnv("STUB_FVM_SLEEP", QString());
        section->generateCode();
        QDeadlineTimer deadline(60000);
        while (section->isGenerating() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        save(*section, "succeeded");
        // The next theme needs the sleeping stub again for its running picture.
        tools.setEnv("STUB_FVM_SLEEP", QStringLiteral("1"));
    }
}

} // namespace
