/*
 * Runs the codegen command inside the test process and checks its exit code and what it writes to
 * standard output and standard error. Each test writes its JSON input into a temporary directory,
 * passes the arguments as the shell would, and reads the result from the captured streams.
 * Together the tests fix a contract for scripts: 0 with the listing or the help on standard
 * output, 1 for input that cannot be read or decoded, 2 for wrong arguments, with messages on
 * standard error.
 */
#include "cli/subcommands.h"

#include "generator_test_support.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

struct CommandResult {
    int code;
    QString out;
    QString err;
};

// Runs the command in this process with standard output and error captured.
CommandResult runCodegen(const QStringList &args) {
    // Googletest allows one capture per stream at a time, so each started capture must be fetched
    // before the next run. Both are fetched right after the command returns, which also gives the
    // streams back to the test's own output.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runCodegenCommand(args);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    return {code, QString::fromStdString(out), QString::fromStdString(err)};
}

// Picks out the lines that begin with "// " in the first column; indented comments of the
// generated code do not count. Lines starting with "// Handle" are comments at the margin too and
// would be mistaken for headings, so a new comment of that sort in the generated text needs an
// exception here as well.
QStringList headings(const QString &text) {
    QStringList found;
    for (const QString &line : text.split(u'\n'))
        if (line.startsWith("// ") && !line.startsWith("// Handle")) found << line;
    return found;
}

} // namespace

TEST(CodegenCommand, PrintsAllOutputsInTheScreensOrder) {
    TempDir dir;
    const QString json = dir.write("s.json", R"({"id": 1, "name": "Example"})");
    const CommandResult run = runCodegen({"--model", "User", "--json", json, "--route", "/api/users"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(headings(run.out), QStringList({"// Model", "// Repository", "// Providers", "// HTTP Service",
                                              "// API Types", "// Form Widget", "// List Widget"}));
    // The Model text opens with this import even though --freezed was not given.
    EXPECT_TRUE(run.out.startsWith("// Model\nimport 'package:freezed_annotation/freezed_annotation.dart';\n"));
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(CodegenCommand, OnlyAndOptionsReachTheGenerators) {
    TempDir dir;
    const QString json = dir.write("s.json", R"({"id": 1})");
    struct Case {
        QStringList args;
        QString expectedStart;
    };
    // `--freezed` shows in the second import of the Model and `--pagination` in the extra import
    // of the Providers, so each prefix reaches just far enough to prove its option arrived. An
    // empty --route is accepted as a value and is not a usage error.
    const Case cases[] = {
        {{"--only", "Model", "--freezed"},
         "// Model\nimport 'package:freezed_annotation/freezed_annotation.dart';\n"
         "import 'package:flutter/foundation.dart';\n"},
        {{"--only", "Repository"}, "// Repository\n"}, // no route: empty text
        {{"--only", "Providers", "--pagination"},
         "// Providers\nimport 'package:riverpod_annotation/riverpod_annotation"
         ".dart';\nimport '../models/paginated_response.dart';\n"},
        {{"--only", "API Types", "--route", ""}, "// API Types\nclass ApiResponse<T> {\n"},
    };
    for (const auto &c : cases) {
        // The arguments shared by all cases come first and those of the case are appended, so
        // `args` holds only what differs.
        const CommandResult run = runCodegen(QStringList({"--model", "User", "--json", json}) + c.args);
        EXPECT_EQ(run.code, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.out.startsWith(c.expectedStart)) << run.out.left(200).toStdString();
        EXPECT_EQ(headings(run.out).size(), 1);
    }
    // The loop compares only the beginning; here the whole output must match. Without a route
    // there is the heading, one line feed and nothing more.
    EXPECT_EQ(runCodegen({"--model", "User", "--json", json, "--only", "Repository"}).out, "// Repository\n");
}

TEST(CodegenCommand, OnlyTakesTheDisplayNamesInAnyLetterCase) {
    TempDir dir;
    const QString json = dir.write("s.json", R"({"id": 1})");
    // "http service" is a single argument containing a space, as it would be when quoted in a
    // shell.
    for (const char *kind : {"model", "MODEL", "http service", "Form widget", "list WIDGET"}) {
        const CommandResult run = runCodegen({"--model", "User", "--json", json, "--only", kind});
        EXPECT_EQ(run.code, 0) << kind;
        EXPECT_EQ(headings(run.out).size(), 1) << kind;
        // Both sides are lowered before comparing. value(0) gives an empty string when there is no
        // heading, so the check then fails instead of reading past the end of the list.
        EXPECT_EQ(headings(run.out).value(0).toLower(), QString("// ") + QString(kind).toLower());
    }
}

TEST(CodegenCommand, FailuresGoToStandardErrorWithExitCodeOne) {
    TempDir dir;
    struct Case {
        QByteArray json;
        QString error; // after "pendrel codegen: "
    };
    // Columns count from 1. The first text has seven characters, so its end is column 8. In the
    // second, `n` is in column 11 and could begin `null`, but the `o` in column 12 cannot follow
    // it. In the third, the stray `2` is the ninth character; `é` takes two bytes in UTF-8, so
    // counting bytes would give 10.
    const Case cases[] = {
        // Invalid JSON names the file, line and column (in characters) where the
        // decoder stopped: the end of the text, the last character of a bad word.
        {"{\"id\": ", "bad.json:1:8: invalid JSON: syntax error while parsing value"},
        {"{\n  \"id\": 1,\n  \"name\": nope\n}", "bad.json:3:12: invalid JSON: syntax error while parsing value"},
        {"{\"é\": 1 2}", "bad.json:1:9: invalid JSON: syntax error while parsing object"},
    };
    for (const auto &c : cases) {
        const QString file = dir.write("bad.json", c.json);
        const CommandResult run = runCodegen({"--model", "User", "--json", file});
        EXPECT_EQ(run.code, 1) << c.json.constData();
        EXPECT_TRUE(run.out.isEmpty()) << c.json.constData();
        // The message names the file by its full path, which changes with the temporary directory,
        // so the short name in the table is replaced at run time. replace() alters the string it
        // is called on, hence the copy of the constant.
        const QString expected = "pendrel codegen: " + QString(c.error).replace("bad.json", file);
        EXPECT_TRUE(run.err.startsWith(expected)) << run.err.toStdString() << "expected: " << expected.toStdString();
    }
    // file() only forms the path and nothing is written there, so the command meets a file that
    // does not exist.
    const CommandResult missing = runCodegen({"--model", "User", "--json", dir.file("missing.json")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.startsWith("pendrel codegen: cannot read " + dir.file("missing.json")));
}

TEST(CodegenCommand, UsageErrors) {
    TempDir dir;
    // Valid JSON, so that the problems in the table can come only from the arguments.
    const QString json = dir.write("s.json", "{}");
    struct Case {
        QStringList args;
        QString problem;
    };
    const Case cases[] = {
        {{"--json", json}, "--model and --json are required"},
        {{"--model", "User"}, "--model and --json are required"},
        {{"--model", "User", "--json", json, "--only", "Modle"}, "unknown kind Modle"},
        {{"--model", "User", "--json", json, "--bogus"}, "unknown option --bogus"},
        {{"--model", "User", "--json", json, "extra"}, "unexpected argument extra"},
        {{"--model", "User", "--json"}, "option --json needs a value"},
        {{"--model", "bad name!", "--json", json},
         "The model name \u201Cbad name!\u201D is not a valid Dart class name"},
        {{"--model", "class", "--json", json}, "is a word Dart reserves"},
    };
    for (const auto &c : cases) {
        const CommandResult run = runCodegen(c.args);
        EXPECT_EQ(run.code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith("pendrel codegen: ")) << run.err.toStdString();
        // Only the core of each message is looked for, since the name of the command precedes it
        // and the usage text is printed along with it.
        EXPECT_TRUE(run.err.contains(c.problem)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("usage: pendrel codegen"));
    }
}

TEST(CodegenCommand, HelpGoesToStandardOutput) {
    for (const char *flag : {"--help", "-h"}) {
        // --json is missing on purpose: asking for help must win over the check for required
        // options.
        const CommandResult run = runCodegen({"--model", "User", flag});
        EXPECT_EQ(run.code, 0);
        EXPECT_TRUE(run.out.startsWith("usage: pendrel codegen")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("--only KIND"));
        EXPECT_TRUE(run.err.isEmpty());
    }
}
