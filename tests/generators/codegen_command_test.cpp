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
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runCodegenCommand(args);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    return {code, QString::fromStdString(out), QString::fromStdString(err)};
}

QStringList headings(const QString &text) {
    QStringList found;
    for (const QString &line : text.split(u'\n'))
        if (line.startsWith("// ") && !line.startsWith("// Handle")) found << line;
    return found;
}

}  // namespace

TEST(CodegenCommand, PrintsAllOutputsInTheScreensOrder) {
    TempDir dir;
    const QString json = dir.write("s.json", R"({"id": 1, "name": "Example"})");
    const CommandResult run = runCodegen({"--model", "User", "--json", json, "--route", "/api/users"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(headings(run.out), QStringList({"// Model", "// Repository", "// Providers", "// HTTP Service",
                                              "// API Types", "// Form Widget", "// List Widget"}));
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
    const Case cases[] = {
        {{"--only", "Model", "--freezed"}, "// Model\nimport 'package:freezed_annotation/freezed_annotation.dart';\n"
                                           "import 'package:flutter/foundation.dart';\n"},
        {{"--only", "Repository"}, "// Repository\n"},  // no route: empty text
        {{"--only", "Providers", "--pagination"}, "// Providers\nimport 'package:riverpod_annotation/riverpod_annotation"
                                                  ".dart';\nimport '../models/paginated_response.dart';\n"},
        {{"--only", "API Types", "--route", ""}, "// API Types\nclass ApiResponse<T> {\n"},
    };
    for (const auto &c : cases) {
        const CommandResult run = runCodegen(QStringList({"--model", "User", "--json", json}) + c.args);
        EXPECT_EQ(run.code, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.out.startsWith(c.expectedStart)) << run.out.left(200).toStdString();
        EXPECT_EQ(headings(run.out).size(), 1);
    }
    EXPECT_EQ(runCodegen({"--model", "User", "--json", json, "--only", "Repository"}).out, "// Repository\n");
}

TEST(CodegenCommand, FailuresGoToStandardErrorWithExitCodeOne) {
    TempDir dir;
    struct Case {
        QByteArray json;
        QString errorStart;
    };
    const Case cases[] = {
        {"{\"id\": ", "FormatException: [json.exception.parse_error"},
        {R"({"_meta": {"a": 1}})", "RangeError: "},
        {R"({"id": 1, "_x": 2})", "RangeError: "},  // parses, but the form cannot label _x
    };
    for (const auto &c : cases) {
        const CommandResult run = runCodegen({"--model", "User", "--json", dir.write("bad.json", c.json)});
        EXPECT_EQ(run.code, 1) << c.json.constData();
        EXPECT_TRUE(run.out.isEmpty()) << c.json.constData();
        EXPECT_TRUE(run.err.startsWith(c.errorStart)) << run.err.toStdString();
    }
    const CommandResult missing = runCodegen({"--model", "User", "--json", dir.file("missing.json")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_FALSE(missing.err.isEmpty());
}

TEST(CodegenCommand, UsageErrors) {
    TempDir dir;
    const QString json = dir.write("s.json", "{}");
    for (const QStringList &args : {QStringList{"--json", json}, QStringList{"--model", "User"},
                                    QStringList{"--model", "User", "--json", json, "--only", "model"},
                                    QStringList{"--model", "User", "--json", json, "--bogus"},
                                    QStringList{"--model", "User", "--json"}}) {
        const CommandResult run = runCodegen(args);
        EXPECT_EQ(run.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains("usage: pendrel codegen"));
    }
}
