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

CommandRun runStore(const QStringList &args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runStoreCommand(args);
    return {code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

class StoreCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto box = await(f.store->openBox<Project>(QStringLiteral("projects")));
        auto project = makeProject("Demo");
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
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[1].toStdString())["key"], 2);
    EXPECT_EQ(f.boxBytes("projects"), before);
}

TEST_F(StoreCommandTest, CheckReportsFramesKeysAndADamagedTail) {
    CommandRun run = runStore({"check", "--dir", f.dir.path(), "projects"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("frames: 4\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("live keys: 2\n"), std::string::npos);
    EXPECT_NE(run.out.find("obsolete entries: 1\n"), std::string::npos);
    EXPECT_NE(run.out.find("verdict: ok"), std::string::npos);

    QFile file(f.boxFile("projects"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\x30\x00\x00\x00junk", 8);
    file.close();
    const qint64 size = QFileInfo(f.boxFile("projects")).size();
    run = runStore({"check", "--dir", f.dir.path(), "projects"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find(QStringLiteral("damaged tail at offset %1").arg(size - 8).toStdString()), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("would cut 8 bytes"), std::string::npos);
    EXPECT_EQ(QFileInfo(f.boxFile("projects")).size(), size);
}

TEST_F(StoreCommandTest, UndecodableFileAndBadArgumentsFail) {
    f.dir.write("broken.pdrl", rawFrame(QByteArray("\x00\x00\x00\x00\x00\x0c", 6)));
    CommandRun run = runStore({"check", "--dir", f.dir.path(), "broken"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("verdict: opening fails"), std::string::npos);
    EXPECT_NE(run.err.find("unknown typeId: 12"), std::string::npos);
    EXPECT_EQ(runStore({"dump", "--dir", f.dir.path(), "missing"}).code, 1);
    EXPECT_EQ(runStore({"frobnicate", "projects"}).code, 2);
    EXPECT_EQ(runStore({"dump"}).code, 2);
}

}  // namespace
