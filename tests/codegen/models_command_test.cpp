/*
 * Runs the models, project and codegen commands inside the test process and checks their exit
 * code, standard output and standard error. SetUp points the commands at a fresh documents folder
 * through an environment variable and adds two projects, so later calls can name them by key. The
 * helpers build on each other: add and names call models, which calls run, where the output is
 * captured. State passes from one command to the next only through files in that folder, so a test
 * sees what a later command would really read back.
 */
#include "cli/models_command.h"
#include "cli/project_command.h"
#include "cli/subcommands.h"
#include "store/store_test_support.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using json = nlohmann::ordered_json;

namespace {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// Capturing starts before the command and ends when the captured text is fetched. GoogleTest
// allows one capture of each stream at a time, so a run must finish before the next begins and
// cannot be nested. The braced return evaluates its parts from left to right.
template <typename Command>
CommandRun run(Command command, const QStringList &args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = command(args);
    return {code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

// Empty parts are skipped, so the line feed that ends the output does not add a blank last entry
// and an empty output gives an empty list.
QStringList outLines(const CommandRun &r) { return QString::fromStdString(r.out).split(u'\n', Qt::SkipEmptyParts); }

// Two projects (store keys 0 and 1) in a fresh documents folder.
class ModelsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the first command runs, since the project commands just below
        // already store into this folder.
        qputenv("PENDREL_DOCUMENTS_DIR", f.dir.path().toUtf8());
        const QString icon = f.dir.write("in/icon.png", "icon");
        for (const QString name : {"Shop", "Blog"})
            ASSERT_EQ(run(runProjectCommand, {"add", "--name", name, "--bundle-id", "com.example.app", "--prod-icon",
                                              icon, "--dev-icon", icon})
                          .code,
                      0);
        // The example object shared by the tests; its title "Hello" is looked for later to show
        // that the file's content was stored.
        post = f.dir.write("in/post.json", R"({"id": 1, "title": "Hello", "tags": ["a"]})");
    }
    // The variable belongs to the whole process, so leaving it set would point later tests at this
    // test's folder.
    void TearDown() override { qunsetenv("PENDREL_DOCUMENTS_DIR"); }

    CommandRun models(const QStringList &args) { return run(runModelsCommand, args); }
    // Passes name on untouched, blanks included, so that trimming is left to the command; more
    // goes at the end for options such as --route.
    CommandRun add(const QString &key, const QString &name, const QString &jsonFile, const QStringList &more = {}) {
        return models(QStringList{"add", key, "--name", name, "--json", jsonFile} + more);
    }
    // Reads the library through the list command itself, parsing one JSON object per line. It
    // therefore does a run of its own, and a failing list shows up as an empty result because the
    // exit code is not looked at.
    QStringList names(const QString &key) {
        QStringList found;
        for (const QString &line : outLines(models({"list", key})))
            found << QString::fromStdString(json::parse(line.toStdString())["name"].get<std::string>());
        return found;
    }

    StoreFixture f;
    QString post;
};

TEST_F(ModelsCommandTest, AddListRemoveKeepEachProjectsLibraryApart) {
    CommandRun r = add("0", "  Order  ", post, {"--route", "/api/orders"});
    ASSERT_EQ(r.code, 0) << r.err;
    const json added = json::parse(r.out);
    EXPECT_EQ(added["name"], "Order"); // trimmed
    EXPECT_EQ(added["apiRoute"], "/api/orders");
    EXPECT_EQ(added["useFreezed"], true);
    EXPECT_EQ(added["generatedFiles"], json::parse(R"(["model","repository","providers","form","list"])"));
    EXPECT_EQ(added["jsonSchema"]["title"], "Hello");

    ASSERT_EQ(add("0", "User", post).code, 0);
    EXPECT_EQ(add("1", "user", post).code, 0) << "a name used in another project is free";
    EXPECT_EQ(names("0"), QStringList({"Order", "User"}));
    EXPECT_EQ(names("1"), QStringList({"user"}));
    r = models({"list", "0"});
    // The second line is User, added without --route: the key is printed with null instead of
    // being left out.
    EXPECT_TRUE(json::parse(outLines(r)[1].toStdString())["apiRoute"].is_null());

    // The id comes from what add printed, so this also shows that the printed id is the one remove
    // accepts.
    EXPECT_EQ(models({"remove", "0", QString::fromStdString(added["id"].get<std::string>())}).code, 0);
    EXPECT_EQ(names("0"), QStringList({"User"}));
    EXPECT_EQ(names("1"), QStringList({"user"}));
    // No lock file may remain once the commands have returned.
    EXPECT_FALSE(QFileInfo::exists(f.dir.file("models.lock")));
}

// Each failure: its exit code (2 for wrong arguments, with the usage; 1 when
// the command failed), its message, nothing on standard output and the
// library unchanged.
TEST_F(ModelsCommandTest, BadInputStoresNothingAndExitsByKind) {
    ASSERT_EQ(add("0", "User", post).code, 0);
    // This is valid JSON, so it gets past the parser and is refused only for not being an object.
    // The next file breaks off after the colon and already fails in the parser.
    const QString list = f.dir.write("in/list.json", "[1, 2]");
    const QString broken = f.dir.write("in/broken.json", R"({"id": )");
    // Deeper than the store reads back: stored, it would make the library unreadable.
    const QString deep = f.dir.write("in/deep.json", "{\"a\": " + QByteArray(600, '[') + QByteArray(600, ']') + "}");
    struct Case {
        const char *what;
        QStringList args;
        int code;
        const char *err;
    };
    // The names cover trimming and comparison together: " user " has to lose its blanks and then
    // match the stored User regardless of case, while "   " is empty after trimming and counts as
    // no name.
    const std::vector<Case> cases = {
        {"no verb", {}, 2, "unknown verb"},
        {"unknown verb", {"rename", "0"}, 2, "unknown verb rename"},
        {"list without key", {"list"}, 2, "wrong number of arguments"},
        {"remove without id", {"remove", "0"}, 2, "wrong number of arguments"},
        {"unknown flag", {"list", "0", "--colour", "red"}, 2, "unknown option --colour"},
        {"add without --json", {"add", "0", "--name", "Post"}, 2, "--name and --json are required"},
        {"export without --out", {"export", "0"}, 2, "--out is required"},
        {"no such project", {"list", "7"}, 1, "no project with key 7"},
        {"key that is no number", {"list", "shop"}, 1, "no project with key shop"},
        {"missing JSON file", {"add", "0", "--name", "Post", "--json", f.dir.file("in/none.json")}, 1, "cannot read"},
        {"blank name", {"add", "0", "--name", "   ", "--json", post}, 1, "Model name is required"},
        {"name used, other case",
         {"add", "0", "--name", " user ", "--json", post},
         1,
         "A model with this name already exists"},
        {"invalid JSON", {"add", "0", "--name", "Post", "--json", broken}, 1, "parse error"},
        {"JSON not an object", {"add", "0", "--name", "Post", "--json", list}, 1, "must be a JSON object"},
        {"JSON nested too deeply",
         {"add", "0", "--name", "Post", "--json", deep},
         1,
         "nests objects and arrays deeper than 256 levels"},
        {"remove of an unknown id", {"remove", "0", "2020-01-01T00:00:00.000000"}, 1, "no model with id"},
    };
    // The cases share one library, so a case that stored something by mistake would also fail
    // those after it; the trace tells which came first.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CommandRun r = models(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // Compares two truth values, so it works both ways: the usage must appear with code 2 and
        // must be absent with code 1.
        EXPECT_EQ(r.err.find("usage:") != std::string::npos, c.code == 2) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(names("0"), QStringList({"User"}));
    }
}

// A models box that cannot be read (a value nested deeper than the store
// reads, from before such values were refused) fails the library's commands
// with the box named and the way to look into it; the catalogue still works.
TEST_F(ModelsCommandTest, AnUnreadableLibraryIsNamedWithTheWayToCheckIt) {
    // The lengths are given because the bytes contain zeros: without them QByteArray would stop at
    // the first zero, leaving this piece empty and the repeated one two bytes long.
    QByteArray deep("\x00\x00\x00\x00\x00", 5);
    for (int i = 0; i < 600; ++i) deep += QByteArray("\x0a\x01\x00\x00\x00", 5);
    deep += '\0';
    // Written straight to the box's file, because the add command refuses input nested this deeply
    // and could not produce it.
    f.dir.write("models.pdrl", rawFrame(deep));
    for (const QStringList &args :
         {QStringList{"list", "0"}, QStringList{"add", "0", "--name", "Post", "--json", post}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CommandRun r = models(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("the model library (box \"models\") cannot be read"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("run 'pendrel store check models'"), std::string::npos) << r.err;
    }
    EXPECT_EQ(run(runProjectCommand, {"list"}).code, 0);
}

TEST_F(ModelsCommandTest, HelpGoesToStandardOutput) {
    // The middle case shows that --help wins over the missing arguments of add, which would
    // otherwise end with code 2.
    for (const QStringList &args : {QStringList{"--help"}, QStringList{"add", "--help"}, QStringList{"-h"}}) {
        const CommandRun r = models(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.out.find("usage: pendrel models list KEY"), std::string::npos) << r.out;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
}

TEST_F(ModelsCommandTest, ExportWritesEveryFileAndReplacesOnlyWithForce) {
    ASSERT_EQ(add("0", "BlogPost", post, {"--route", "/api/posts"}).code, 0);
    ASSERT_EQ(add("0", "User", post).code, 0);
    // Only a path so far; the export has to create the folder and those below it.
    const QString out = f.dir.file("out");

    CommandRun r = models({"export", "0", "--out", out});
    ASSERT_EQ(r.code, 0) << r.err;
    const QStringList written = outLines(r);
    EXPECT_TRUE(written.contains("models/blog_post.dart")) << r.out; // relative to --out
    EXPECT_TRUE(written.filter("user_repository").isEmpty()) << "no route, no repository";
    // QFileInfo gives size 0 for a file that does not exist, so this catches both a missing and an
    // empty file.
    for (const QString &path : written) EXPECT_GT(QFileInfo(out + u'/' + path).size(), 0) << path.toStdString();
    // A skipped output is a notice on standard error, and the exit code stays 0 as checked above.
    EXPECT_NE(r.err.find("skipped User: Repository (no API route)"), std::string::npos) << r.err;
    EXPECT_TRUE(f.dir.read("out/models/blog_post.dart").contains("class BlogPost"));

    // Changing one file makes an overwrite visible: "mine" has to survive the plain export and
    // give way to the generated class with --force.
    f.dir.write("out/models/blog_post.dart", "mine");
    r = models({"export", "0", "--out", out});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("models/blog_post.dart"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(f.dir.read("out/models/blog_post.dart"), "mine");

    r = models({"export", "0", "--out", out, "--force"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The forced run prints the same paths in the same order as the first, including files that
    // were already there.
    EXPECT_EQ(outLines(r), written);
    EXPECT_TRUE(f.dir.read("out/models/blog_post.dart").contains("class BlogPost"));
}

// The page's <pre> blocks, tags removed and entities decoded.
QStringList preTexts(const QString &page) {
    QStringList texts;
    // The lazy (.*?) ends each match at the nearest closing tag, so several blocks are not taken
    // as one; the option lets the dot cross line feeds.
    static const QRegularExpression pre(QStringLiteral("<pre>(.*?)</pre>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (const QRegularExpressionMatch &m : pre.globalMatch(page)) {
        // Tags go before entities are decoded; in the other order a decoded "<b>" from the code
        // would be taken for a tag and removed.
        QString text = m.captured(1).remove(tag);
        // &amp; is decoded last: "&amp;lt;" must become "&lt;", whereas decoding it first would
        // turn it into "<".
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
        texts << text;
    }
    return texts;
}

TEST_F(ModelsCommandTest, CodegenHtmlIsOneSelfContainedEscapedPageOfTheSameCode) {
    // Holds the characters <, >, & and ", which HTML needs escaped in text or attributes, so an
    // unescaped route would show up in the page.
    const QString route = QStringLiteral("/api/posts?tag=<b>&sort=\"new\"");
    const QStringList base = {"--model", "Post", "--json", post, "--route", route};

    const CommandRun plain = run(runCodegenCommand, base + QStringList{"--only", "Repository"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    const CommandRun html = run(runCodegenCommand, base + QStringList{"--only", "Repository", "--html"});
    ASSERT_EQ(html.code, 0) << html.err;
    const QString page = QString::fromStdString(html.out);
    // The coloured spans joined give back the code (its shown lines, each ended by a line feed).
    const QString code = QString::fromStdString(plain.out).section(u'\n', 1).trimmed() + u'\n';
    // Comparing whole lists also demands exactly one block. The plain output's first line is not
    // part of the block, so section drops it, and trimming leaves a single line feed at the end.
    EXPECT_EQ(preTexts(page), QStringList({code}));
    EXPECT_TRUE(code.contains("<b>&sort=")) << "the route reaches the code";
    // With the route known to be in the code, the raw tag must be missing and its escaped form
    // present.
    EXPECT_FALSE(page.contains("<b>"));
    EXPECT_TRUE(page.contains("&lt;b&gt;&amp;sort="));
    EXPECT_TRUE(page.contains("<span style=\"color:#569cd6\">"));

    const CommandRun all = run(runCodegenCommand, base + QStringList{"--html"});
    ASSERT_EQ(all.code, 0) << all.err;
    const QString full = QString::fromStdString(all.out);
    EXPECT_TRUE(full.startsWith("<!DOCTYPE html>"));
    EXPECT_EQ(full.count("<html"), 1);
    EXPECT_EQ(full.count("<pre>"), 7) << "one section per output";
    // Looks for the usual ways a page pulls in other files; the page has to display without them.
    for (const char *external : {"<script", "<link", "src=", "href=", "@import", "url("})
        EXPECT_FALSE(full.contains(external)) << external;
}

} // namespace
