/*
 * Runs the project command inside the test process and judges it by its exit code, its two output
 * streams and the bytes of the box file. The fixture points PENDREL_DOCUMENTS_DIR at its own
 * folder, and each call goes through run(), which captures both streams. State passes from one
 * command to the next only through the files in that folder. Some tests hold the box open through
 * a second store to play a running window, and others damage the file between two commands.
 */
#include "cli/project_command.h"
#include "base/console.h"
#include "store/store_test_support.h"

#include "support/await.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

namespace {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

class ProjectCommandTest : public ::testing::Test {
protected:
    // The variable belongs to the whole process, so it has to be set before the first run(). The
    // icons are short texts rather than real images, which is enough because the tests only follow
    // their bytes.
    void SetUp() override {
        qputenv("PENDREL_DOCUMENTS_DIR", f.dir.path().toUtf8());
        prodIcon = f.dir.write("in/prod.png", "prod-bytes");
        devIcon = f.dir.write("in/dev.png", "dev-bytes");
    }
    // Without this, later tests in the same process would inherit the path of this fixture's
    // folder.
    void TearDown() override { qunsetenv("PENDREL_DOCUMENTS_DIR"); }

    // Captures whatever the command prints, so nothing may be read before it returns. GoogleTest
    // allows one capture per stream at a time, hence calls to run() cannot be nested.
    CommandRun run(const QStringList &args) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = runProjectCommand(args);
        return {code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    }
    // A complete, valid add command apart from the name, which the caller chooses. Tests append
    // further options to the end of the list.
    QStringList addArgs(const QString &name) {
        return {"add",         "--name", name,         "--bundle-id", "com.example.app",
                "--prod-icon", prodIcon, "--dev-icon", devIcon};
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
    // A project added without --path reports an empty string, while the unset Firebase ids further
    // down are null.
    EXPECT_EQ(added["path"], "");
    ASSERT_EQ(run(addArgs("Second") + QStringList{"--path", "/work/app"}).code, 0);

    r = run({"list"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The list is one JSON object per line. Skipping empty parts drops the piece after the final
    // newline, which would otherwise count as a third line.
    const QStringList lines = QString::fromStdString(r.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const auto second = nlohmann::ordered_json::parse(lines[1].toStdString());
    // ordered_json keeps the keys in the order of the text, so the comparison checks their order
    // as well as their names. Plain nlohmann::json would sort them.
    std::vector<std::string> keys;
    for (const auto &[k, v] : second.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"key", "id", "name", "bundleId", "path", "devFirebaseProjectId",
                                              "prodFirebaseProjectId"}));
    EXPECT_EQ(second["name"], "Second");
    EXPECT_EQ(second["path"], "/work/app");
    EXPECT_TRUE(second["devFirebaseProjectId"].is_null());

    EXPECT_EQ(run({"remove", "0"}).code, 0);
    // The same key a second time must fail, as the record is already gone.
    EXPECT_NE(run({"remove", "0"}).code, 0);
    r = run({"list"});
    EXPECT_EQ(QString::fromStdString(r.out).count('\n'), 1);
    // The lock must not outlive the command that took it.
    EXPECT_FALSE(QFileInfo::exists(f.dir.file("projects.lock")));

    // Keys do not move up after a removal: with key 0 gone, Second is still found under key 1.
    const auto stored = await(f.store->openBox<Project>(QStringLiteral("projects")))->getAs<Project>(1u);
    ASSERT_TRUE(stored);
    // The record holds the icon's contents in Base64 and not its path, so the project does not
    // depend on the source file staying in place.
    EXPECT_EQ(stored->prodIcon, QString::fromLatin1(QByteArray("prod-bytes").toBase64()));
}

TEST_F(ProjectCommandTest, BadInputStoresNothingAndExitsByKind) {
    const QString fifo = f.dir.file("in/pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char *what;
        QStringList args;
        int code; // 2: wrong arguments, 1: the command failed
        const char *err;
    };
    // Code 2 is for arguments that are wrong in themselves, code 1 for well-formed ones that fail
    // against the disk or the store. So "remove abc" gives 2, but "remove 7" gives 1, because 7
    // could be a key and no project has it. An empty name counts as missing, while one of two
    // spaces gets a message of its own.
    const std::vector<Case> cases = {
        {"missing icon file",
         {"add", "--name", "N", "--bundle-id", "com.b.app", "--prod-icon", f.dir.file("nope.png"), "--dev-icon",
          devIcon},
         1,
         "nope.png"},
        {"unreadable icon (a folder)",
         {"add", "--name", "N", "--bundle-id", "com.b.app", "--prod-icon", f.dir.file("in"), "--dev-icon", devIcon},
         1,
         "in"},
        // Read, a FIFO would wait for a writer forever and a device never end.
        {"icon is a FIFO",
         {"add", "--name", "N", "--bundle-id", "com.b.app", "--prod-icon", fifo, "--dev-icon", devIcon},
         1,
         "it is a named pipe (FIFO), not a regular file"},
        {"icon is a device",
         {"add", "--name", "N", "--bundle-id", "com.b.app", "--prod-icon", prodIcon, "--dev-icon", "/dev/zero"},
         1,
         "cannot read /dev/zero: it is a character device, not a regular file"},
        {"no dev icon", {"add", "--name", "N", "--bundle-id", "b", "--prod-icon", prodIcon}, 2, "missing --dev-icon"},
        {"empty name", addArgs(""), 2, "missing --name"},
        {"blank name", addArgs("  "), 2, "--name: Enter a name, not only spaces"},
        {"bundle id with spaces",
         {"add", "--name", "N", "--bundle-id", "bad bundle id!", "--prod-icon", prodIcon, "--dev-icon", devIcon},
         2,
         "--bundle-id: \"bad bundle id!\" is not allowed"},
        {"bundle id of one part",
         {"add", "--name", "N", "--bundle-id", "app", "--prod-icon", prodIcon, "--dev-icon", devIcon},
         2,
         "--bundle-id: Use at least two parts"},
        {"unknown flag", addArgs("N") + QStringList{"--colour", "red"}, 2, "unknown option --colour"},
        {"flag without value", {"add", "--name"}, 2, "option --name needs a value"},
        {"no action", {}, 2, "missing action"},
        {"unknown action", {"rename", "0"}, 2, "unknown action rename"},
        {"option on list", {"list", "--name", "x"}, 2, "list takes no option --name"},
        {"remove without key", {"remove"}, 2, "remove takes one store key"},
        {"remove of a non-key", {"remove", "abc"}, 2, "not a store key: abc"},
        {"remove of a missing key", {"remove", "7"}, 1, "no project with key 7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CommandRun r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // Both sides are booleans: the usage text has to appear with code 2 and has to be absent
        // with code 1.
        EXPECT_EQ(r.err.find("usage:") != std::string::npos, c.code == 2) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        // Checked after each case, so a case that stored something is named by the trace and not
        // discovered at the end.
        EXPECT_TRUE(f.boxBytes("projects").isEmpty());
    }
}

TEST_F(ProjectCommandTest, HelpGoesToStandardOutputForEveryAction) {
    // Covers the flag with no action and after one, in its long and short forms. The add case also
    // shows that help wins over the missing required options.
    for (const QStringList &args : {QStringList{"--help"}, QStringList{"add", "--help"}, QStringList{"list", "-h"}}) {
        const CommandRun r = run(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.out.find("usage: pendrel project add"), std::string::npos) << r.out;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
}

// list reads without the lock and writes nothing: it works beside a running
// window, and a damaged tail is left for the window to repair.
TEST_F(ProjectCommandTest, ListReadsBesideARunningWindowAndChangesNothing) {
    ASSERT_EQ(run(addArgs("First")).code, 0);
    ASSERT_EQ(run(addArgs("Second")).code, 0);
    // Opened before the damage is written, since opening a box for writing would repair the tail
    // and leave nothing for list to meet. The box variable keeps it open during the command.
    const auto holder = StoreFixture::makeStore(f.dir.path());
    const auto box = await(holder->openBox<Project>(QStringLiteral("projects")));
    QFile file(f.boxFile("projects"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The first four bytes announce 48 bytes (0x30), but only 8 are there. The explicit size is
    // needed because the text contains zero bytes, at which the array would otherwise end.
    file.write(QByteArray("\x30\x00\x00\x00torn", 8)); // an incomplete frame, as after a crash
    file.close();
    // Taken after the damage, so the comparison below proves that the torn tail itself was left in
    // place.
    const QByteArray before = f.boxBytes("projects");

    const CommandRun r = run({"list"});
    EXPECT_EQ(r.code, 0) << r.err;
    const QStringList lines = QString::fromStdString(r.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << r.out;
    for (const QString &line : lines)
        EXPECT_NO_THROW(nlohmann::ordered_json::parse(line.toStdString())) << line.toStdString();
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[1].toStdString())["key"], 1);
    EXPECT_EQ(f.boxBytes("projects"), before);
    // Standard error says what was left out and how to repair it.
    EXPECT_NE(r.err.find("pendrel project: 1 record of the catalogue (box \"projects\") is damaged and left out"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("repairs the box"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("pendrel store check projects"), std::string::npos) << r.err;
}

// A documents folder that is a file holds no catalogue: that is a failure,
// not an empty list.
TEST_F(ProjectCommandTest, ListFailsWhenTheDocumentsFolderIsAFile) {
    const QString file = f.dir.write("not-a-folder", "x");
    // Replaces the value from SetUp for this test; TearDown clears it.
    qputenv("PENDREL_DOCUMENTS_DIR", file.toUtf8());
    const CommandRun r = run({"list"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("the documents folder " + file.toStdString() + " is not a folder"), std::string::npos)
        << r.err;
}

// A damaged record repaired by a changing command: standard output keeps its
// JSON, standard error says what was lost and where its bytes were kept.
TEST_F(ProjectCommandTest, RepairOnOpeningIsToldOnStandardErrorOnly) {
    ASSERT_EQ(run(addArgs("First")).code, 0);
    ASSERT_EQ(run(addArgs("Second")).code, 0);
    QByteArray bytes = f.boxBytes("projects");
    const qsizetype at = bytes.indexOf("First");
    ASSERT_GE(at, 0);
    // Flips one bit of the stored name, turning the "i" of "First" (0x69) into "I" (0x49). The
    // length stays the same, so the frame boundaries hold and just this record is damaged.
    bytes[at + 1] = char(bytes[at + 1] ^ 0x20);
    QFile file(f.boxFile("projects"));
    // WriteOnly truncates the file, and the same number of bytes goes back in. No store has the
    // box open at this point.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // Has to come before the command, so that the repair notice stays out of the JSON on standard
    // output.
    Console::useStandardError(); // as every headless command does
    const CommandRun r = run(addArgs("Third"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NO_THROW(nlohmann::ordered_json::parse(r.out)) << r.out;
    EXPECT_NE(r.err.find("1 record of the catalogue (box \"projects\") could not be read"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find((f.boxFile("projects") + ".damaged-").toStdString()), std::string::npos) << r.err;
    // First was lost in the repair, which leaves Second and the newly added Third.
    const QStringList listed = QString::fromStdString(run({"list"}).out).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(listed.size(), 2) << listed.join('\n').toStdString();
}

TEST_F(ProjectCommandTest, ListOfAFolderWithoutAStoreIsEmpty) {
    const CommandRun r = run({"list"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
    // Reading must not create the box file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(f.boxFile("projects")));
}

TEST_F(ProjectCommandTest, LockedStoreIsReported) {
    // Another holder of the box (as a running Pendrel would be).
    const auto holder = StoreFixture::makeStore(f.dir.path());
    // The lock lasts as long as the box is open, so the result is kept in a variable, which also
    // lets the test look at the box afterwards.
    const auto box = await(holder->openBox<Project>(QStringLiteral("projects")));
    const CommandRun r = run(addArgs("Blocked"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Close the Pendrel window first"), std::string::npos) << r.err;
    // The refused project must show up neither in the holder's memory nor in the file.
    EXPECT_EQ(box->length(), 0);
    EXPECT_TRUE(f.boxBytes("projects").isEmpty());
}

} // namespace
