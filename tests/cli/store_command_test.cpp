/*
 * Runs the store command's dump and check actions on a small box and compares their output, exit
 * codes and effect on the file. SetUp builds the box from three additions and one removal, so it
 * holds four frames but two live records, and the expected counts below follow from that. The box
 * stays open during the tests that only read, and is released before the one that overwrites the
 * file. The folder is passed with --dir, so no environment variable is involved.
 */
#include "cli/subcommands.h"
#include "store/store_test_support.h"

#include "support/await.h"

#include <QFileInfo>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

namespace {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// Captures both streams around one call. The returned struct is filled from left to right, and
// fetching a stream's text also ends its capture.
CommandRun runStore(const QStringList &args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runStoreCommand(args);
    return {code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

class StoreCommandTest : public ::testing::Test {
protected:
    // The order of the calls fixes the keys: Demo gets 0, Gone gets 1 and Third gets 2, because
    // the key of a removed record is not handed out again. Each step is awaited, so the frames
    // reach the file in this order.
    void SetUp() override {
        auto box = await(f.store->openBox<Project>(QStringLiteral("projects")));
        auto project = makeProject("Demo");
        // Gives the dump a nested object to print; the second argument comes back as iosAppId.
        project->adMobConfigDev = AdMobConfig("a", "i");
        await(box->add(project));
        await(box->add(makeProject("Gone")));
        await(box->remove(1u));
        await(box->add(makeProject("Third")));
        // Left open and locked, as a running Pendrel would.
        m_box = box;
    }
    StoreFixture f;
    std::shared_ptr<Box> m_box;
};

TEST_F(StoreCommandTest, DumpPrintsLiveRecordsInKeyOrderWithoutTouchingTheFile) {
    const QByteArray before = f.boxBytes("projects");
    const CommandRun run = runStore({"dump", "--dir", f.dir.path(), "projects"});
    EXPECT_EQ(run.code, 0) << run.err;
    const QStringList lines = QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const auto first = nlohmann::ordered_json::parse(lines[0].toStdString());
    EXPECT_EQ(first["key"], 0);
    EXPECT_EQ(first["value"]["type"], "Project");
    EXPECT_EQ(first["value"]["fields"]["name"], "Demo");
    EXPECT_EQ(first["value"]["fields"]["isAdMobEnabledDev"], false);
    EXPECT_EQ(first["value"]["fields"]["adMobConfigDev"]["fields"]["iosAppId"], "i");
    EXPECT_TRUE(first["value"]["fields"]["projectNumber"].is_null());
    // Key 1 is missing from the dump because that record was removed, so the second line carries
    // key 2.
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[1].toStdString())["key"], 2);
    EXPECT_EQ(f.boxBytes("projects"), before);
}

TEST_F(StoreCommandTest, CheckCountsFramesAndKeys) {
    const CommandRun run = runStore({"check", "--dir", f.dir.path(), "projects"});
    EXPECT_EQ(run.code, 0);
    // The four frames are two live records, the obsolete entry for Gone and the deletion that made
    // it obsolete. The deletion is not counted as an obsolete entry itself.
    EXPECT_NE(run.out.find("frames: 4\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("live keys: 2\n"), std::string::npos);
    EXPECT_NE(run.out.find("obsolete entries: 1\n"), std::string::npos);
    EXPECT_NE(run.out.find("verdict: ok"), std::string::npos);
}

// Damage that opening would salvage fails the check, which says what would be
// lost and kept, and leaves the file alone. The frames: Demo, Gone, the
// deletion of Gone, Third.
TEST_F(StoreCommandTest, CheckFailsOnDamageAndSaysWhatOpeningWouldLoseAndKeep) {
    const QByteArray whole = f.boxBytes("projects");
    QByteArray flipped = whole;
    // Changes one bit of the contents and leaves the length alone, so the frames behind it can
    // still be found. The damage is reported at offset 0, where the frame starts, and not at the
    // changed byte.
    flipped[10] = char(flipped[10] ^ 1); // inside Demo
    struct Case {
        const char *what;
        QByteArray bytes;
        std::string damage;
        std::string verdict;
    };
    // In the first case the tail promises 48 bytes (0x30) and has 8: four for the length and four
    // for "junk". Both live records come before it and are kept. In the second case Demo is lost
    // and Gone is deleted anyway, so Third is the one record kept.
    const std::vector<Case> cases = {
        {"garbage appended", whole + QByteArray("\x30\x00\x00\x00junk", 8),
         QStringLiteral("damaged at offset %1: frame of 48 bytes but only 8 left in the file; 8 bytes, 1 record\n")
             .arg(whole.size())
             .toStdString(),
         "verdict: damaged: opening would lose 1 record and keep 2 records (8 bytes set aside beside the box file)\n"},
        {"flipped byte in the first frame", flipped, "damaged at offset 0: checksum mismatch;",
         "verdict: damaged: opening would lose 1 record and keep 1 record ("},
    };
    // Lets go of the fixture's box before the file is replaced underneath it.
    m_box.reset();
    for (const Case &c : cases) {
        f.dir.write("projects.pdrl", c.bytes);
        const CommandRun run = runStore({"check", "--dir", f.dir.path(), "projects"});
        EXPECT_EQ(run.code, 1) << c.what;
        EXPECT_NE(run.out.find(c.damage), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find(c.verdict), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_EQ(f.boxBytes("projects"), c.bytes) << c.what;
    }
    // dump still lists what can be read, and says on standard error that something could not.
    const CommandRun dump = runStore({"dump", "--dir", f.dir.path(), "projects"});
    EXPECT_EQ(dump.code, 0);
    // The file still holds the last case of the loop, the flipped byte in Demo, so the one line
    // printed is Third. Unlike check, dump exits with 0 despite the damage.
    EXPECT_EQ(QString::fromStdString(dump.out).count('\n'), 1) << dump.out;
    EXPECT_NE(dump.err.find("1 record could not be read"), std::string::npos) << dump.err;
}

TEST_F(StoreCommandTest, UndecodableFileAndBadArgumentsFail) {
    // The last of the six bytes is 0x0c, the type id 12 that the error names. The verdict is that
    // opening fails, not that records would be lost.
    f.dir.write("broken.pdrl", rawFrame(QByteArray("\x00\x00\x00\x00\x00\x0c", 6)));
    CommandRun run = runStore({"check", "--dir", f.dir.path(), "broken"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("verdict: opening fails"), std::string::npos);
    EXPECT_NE(run.err.find("unknown typeId: 12"), std::string::npos);
    // A box that does not exist is a failure with code 1; the unknown action, missing box name and
    // unknown option below are wrong arguments with code 2.
    EXPECT_EQ(runStore({"dump", "--dir", f.dir.path(), "missing"}).code, 1);
    EXPECT_EQ(runStore({"frobnicate", "projects"}).code, 2);
    EXPECT_EQ(runStore({"dump"}).code, 2);
    const CommandRun bogus = runStore({"dump", "--bogus", "projects"});
    EXPECT_EQ(bogus.code, 2);
    EXPECT_NE(bogus.err.find("--bogus"), std::string::npos) << bogus.err;
    const CommandRun help = runStore({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: pendrel store"), std::string::npos) << help.out;
}

} // namespace
