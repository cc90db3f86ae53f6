#include "cli/project_command.h"
#include "store/store_test_support.h"

#include "support/await.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

class ProjectCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("PENDREL_DOCUMENTS_DIR", f.dir.path().toUtf8());
        prodIcon = f.dir.write("in/prod.png", "prod-bytes");
        devIcon = f.dir.write("in/dev.png", "dev-bytes");
    }
    void TearDown() override { qunsetenv("PENDREL_DOCUMENTS_DIR"); }

    CommandRun run(const QStringList &args) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = runProjectCommand(args);
        return {code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    }
    QStringList addArgs(const QString &name) {
        return {"add", "--name", name, "--bundle-id", "com.example.app", "--prod-icon", prodIcon, "--dev-icon", devIcon};
    }

    StoreFixture f;
    QString prodIcon;
    QString devIcon;
};

TEST_F(ProjectCommandTest, AddListRemove) {
    CommandRun r = run(addArgs("First"));
    ASSERT_EQ(r.code, 0) << r.err;
    const auto added = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(added["key"], 0);
    EXPECT_EQ(added["path"], "");
    ASSERT_EQ(run(addArgs("Second") + QStringList{"--path", "/work/app"}).code, 0);

    r = run({"list"});
    ASSERT_EQ(r.code, 0) << r.err;
    const QStringList lines = QString::fromStdString(r.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const auto second = nlohmann::ordered_json::parse(lines[1].toStdString());
    std::vector<std::string> keys;
    for (const auto &[k, v] : second.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"key", "id", "name", "bundleId", "path", "devFirebaseProjectId",
                                              "prodFirebaseProjectId"}));
    EXPECT_EQ(second["name"], "Second");
    EXPECT_EQ(second["path"], "/work/app");
    EXPECT_TRUE(second["devFirebaseProjectId"].is_null());

    EXPECT_EQ(run({"remove", "0"}).code, 0);
    EXPECT_NE(run({"remove", "0"}).code, 0);
    r = run({"list"});
    EXPECT_EQ(QString::fromStdString(r.out).count('\n'), 1);
    EXPECT_FALSE(QFileInfo::exists(f.dir.file("projects.lock")));

    const auto stored = await(f.store->openBox<Project>(QStringLiteral("projects")))->getAs<Project>(1u);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->prodIcon, QString::fromLatin1(QByteArray("prod-bytes").toBase64()));
}

TEST_F(ProjectCommandTest, BadInputStoresNothing) {
    struct Case {
        const char *what;
        QStringList args;
    };
    const std::vector<Case> cases = {
        {"missing icon", {"add", "--name", "N", "--bundle-id", "b", "--prod-icon", f.dir.file("nope.png"), "--dev-icon", devIcon}},
        {"no dev icon", {"add", "--name", "N", "--bundle-id", "b", "--prod-icon", prodIcon}},
        {"empty name", addArgs("")},
        {"unreadable icon (a folder)", {"add", "--name", "N", "--bundle-id", "b", "--prod-icon", f.dir.file("in"), "--dev-icon", devIcon}},
    };
    for (const Case &c : cases) {
        const CommandRun r = run(c.args);
        EXPECT_NE(r.code, 0) << c.what;
        EXPECT_FALSE(r.err.empty()) << c.what;
        EXPECT_TRUE(f.boxBytes("projects").isEmpty()) << c.what;
    }
}

TEST_F(ProjectCommandTest, LockedStoreIsReported) {
    // Another holder of the box (as a running Pendrel would be).
    const auto holder = StoreFixture::makeStore(f.dir.path());
    const auto box = await(holder->openBox<Project>(QStringLiteral("projects")));
    const CommandRun r = run(addArgs("Blocked"));
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("locked"), std::string::npos) << r.err;
    EXPECT_EQ(box->length(), 0);
    EXPECT_TRUE(f.boxBytes("projects").isEmpty());
}

}  // namespace
