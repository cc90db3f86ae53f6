// Every Dart file the generators write must parse: checked with the real Dart
// grammar over the golden files, every option combination and awkward keys.
#include "generators/code_generator.h"

#include "dart_grammar.h"
#include "generator_test_support.h"
#include "base/errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Spelled exactly like the headings in a listing, as splitListing compares them letter by letter.
// A renamed or added output has to be entered here and in `generators` below.
const QStringList displayNames = {"Model",     "Repository",  "Providers",  "HTTP Service",
                                  "API Types", "Form Widget", "List Widget"};

using Generate = QString (CodeGenerator::*)() const;

// The seven outputs by display name; Repository is empty without a route.
const std::pair<QString, Generate> generators[] = {
    {"Model", &CodeGenerator::generateModel},         {"Repository", &CodeGenerator::generateRepository},
    {"Providers", &CodeGenerator::generateProviders}, {"HTTP Service", &CodeGenerator::generateHttpService},
    {"API Types", &CodeGenerator::generateApiTypes},  {"Form Widget", &CodeGenerator::generateForm},
    {"List Widget", &CodeGenerator::generateList},
};

// The number keeps names apart when the same kind of output occurs many times, since every text is
// written to one directory under its name. It is padded to at least three digits and spaces become
// underscores: 7 with "HTTP Service" gives `007_HTTP_Service.dart`, and 1000 simply takes four
// digits.
QString fileNameOf(int index, const QString &what) {
    QString name = QString("%1_%2.dart").arg(index, 3, 10, QChar('0')).arg(what);
    name.replace(' ', '_');
    return name;
}

// A listing of `pendrel codegen` split back into its outputs at the heading lines.
std::vector<std::pair<QString, QString>> splitListing(const QString &listing) {
    std::vector<std::pair<QString, QString>> parts;
    for (const QString &line : listing.split('\n')) {
        // A line is a heading only if the whole rest after "// " is a display name, so other
        // comments in the Dart code stay part of the text around them.
        if (line.startsWith("// ") && displayNames.contains(line.mid(3))) {
            parts.emplace_back(line.mid(3), QString());
            continue;
        }
        // split() removed the line feeds, so each line gets its own back. The blank line between
        // two outputs ends up at the tail of the earlier one, which does not matter to a parser.
        // Lines ahead of the first heading belong to no output and are dropped.
        if (!parts.empty()) parts.back().second += line + '\n';
    }
    return parts;
}

// The skip macro returns only from this function and not from the test that called it, so a test
// should call this last. All files go through a single run of the checker, and its report names
// the file of each fault.
void expectParses(const std::vector<std::pair<QString, QString>> &files) {
    const DartGrammarResult result = checkDart(files);
    SKIP_WITHOUT_DART_GRAMMAR(result);
    EXPECT_EQ(result.exitCode, 0) << result.report.toStdString() << result.reason.toStdString();
}

} // namespace

TEST(DartGrammarCheck, NamesEachFaultWithItsPlace) {
    // The second line has a hyphen within a name and the third lacks a value after `=`. Columns
    // are left open in the patterns, and for the third line also the kind of fault, because these
    // depend on how the parser recovers.
    const DartGrammarResult result =
        checkDart({{"good.dart", "void main() {\n  print('ok');\n}\n"},
                   {"bad.dart", "class A {\n  final int created-at;\n  final b = ;\n}\n"}});
    SKIP_WITHOUT_DART_GRAMMAR(result);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.report.contains(QRegularExpression("bad\\.dart:2:\\d+: ERROR"))) << result.report.toStdString();
    EXPECT_TRUE(result.report.contains(QRegularExpression("bad\\.dart:3:\\d+: "))) << result.report.toStdString();
    // Both files go through the same run, so this shows that faults are not charged to a
    // neighbouring file.
    EXPECT_FALSE(result.report.contains("good.dart"));
}

// Metadata before `required` is Dart (the annotated models write it), though
// the grammar's release does not take it; a fault on such a line still shows.
TEST(DartGrammarCheck, TakesMetadataBeforeRequiredAndStillFindsFaultsThere) {
    // The annotations hold a bracket inside a string, `'a (b)'`, an apostrophe inside double
    // quotes, and two annotations in a row, so finding the end of the metadata takes more than a
    // search for the next `)`. The bad file has the same form but no value after `=`.
    const DartGrammarResult result = checkDart(
        {{"good.dart", "class A {\n  const factory A({\n    @JsonKey(name: 'a (b)') required int a,\n"
                       "    @deprecated @JsonKey(name: \"it's\") required String? b,\n  }) = _A;\n}\n"},
         {"bad.dart", "class A {\n  const factory A({\n    @JsonKey(name: 'a') required int a = ,\n  }) = _A;\n}\n"}});
    SKIP_WITHOUT_DART_GRAMMAR(result);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(result.report.contains("good.dart")) << result.report.toStdString();
    EXPECT_TRUE(result.report.contains(QRegularExpression("bad\\.dart:3:\\d+: "))) << result.report.toStdString();
}

TEST(DartGrammarCheck, ReadsStandardInputAndReportsUnreadableFiles) {
    QProcess checker;
    // The argument "-" makes the checker read standard input. The helpers in dart_grammar.h work
    // on files, so the process is driven by hand here.
    checker.start(PENDREL_DART_GRAMMAR_CHECK, {"-"});
    checker.write("var x = 1\n");
    // Closing the channel marks the end of the input; a checker that reads to the end would
    // otherwise wait for more.
    checker.closeWriteChannel();
    checker.waitForFinished(60000);
    // 77 is the exit code for a checker built without the grammar, the same one that
    // checkDartFiles turns into `skipped`.
    if (checker.exitCode() == 77) GTEST_SKIP() << checker.readAllStandardError().trimmed().toStdString();
    EXPECT_EQ(checker.exitCode(), 1);
    // The text lacks its semicolon, and with no file name to give, the report says `<stdin>`
    // instead.
    EXPECT_TRUE(checker.readAllStandardOutput().startsWith("<stdin>:1:"));

    TempDir dir;
    // A file that cannot be read gives the same exit code as a syntax fault, so only the report
    // tells the two apart.
    const DartGrammarResult missing = checkDartFiles({dir.file("absent.dart")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.report.contains("absent.dart: cannot be read")) << missing.report.toStdString();
}

TEST(GeneratedDart, GoldenFilesParse) {
    std::vector<std::pair<QString, QString>> files;
    const QDir data(PENDREL_CODEGEN_DATA_DIR);
    // Takes every golden file in the directory, sorted by name, so a newly added one is checked
    // without a change here.
    for (const QString &golden : data.entryList({"*.golden"}, QDir::Files, QDir::Name)) {
        QFile file(data.filePath(golden));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << golden.toStdString();
        for (const auto &[kind, text] : splitListing(QString::fromUtf8(file.readAll())))
            files.emplace_back(golden + "_" + QString(kind).replace(' ', '_') + ".dart", text);
    }
    // Guards against passing with nothing checked, say when the directory is empty or the headings
    // no longer match. The golden cases make 5 + 5 + 2 + 5 + 2 = 19 outputs; raise the number when
    // one is added.
    ASSERT_GE(files.size(), 19u); // every output of every golden file
    expectParses(files);
}

TEST(GeneratedDart, EveryOptionCombinationParses) {
    std::vector<std::pair<QString, QString>> files;
    for (const char *sample : {"flat.json", "nested.json", "odd.json"}) {
        QFile file(QStringLiteral(PENDREL_CODEGEN_DATA_DIR "/") + sample);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto json = JsonSchemaParser::decode(file.readAll().toStdString());
        // Three bits again, but in an order of their own: 1 for `freezed`, 2 for pagination, 4 for
        // the route. With 6, for example, pagination and route are set and `freezed` is not. Three
        // samples, eight settings and seven outputs give 168 files.
        for (int options = 0; options < 8; ++options) {
            const bool freezed = options & 1, pagination = options & 2;
            const std::optional<QString> route = options & 4 ? std::optional<QString>("/api/items") : std::nullopt;
            const CodeGenerator generator("UserProfile", json, freezed, route, pagination);
            // Calls each output through its member pointer. The number of files gathered so far
            // serves as the index, which makes every name unique.
            for (const auto &[kind, generate] : generators)
                files.emplace_back(fileNameOf(int(files.size()), QString(sample) + "_" + kind),
                                   (generator.*generate)());
        }
    }
    expectParses(files);
}

// Keys that the naming rules turn into no identifier, a reserved word, text
// that needs escaping in a string, or nothing at all (an empty segment); each
// under a value of every kind, at a position that the list's details show.
// Every one generates.
TEST(GeneratedDart, AwkwardKeysGiveValidDart) {
    // These are pasted between quotes into the JSON as they are, so they must already be escaped
    // for JSON on top of C++. The four backslashes in the source become two in the document and
    // one in the decoded key.
    const char *keys[] = {
        "created-at", "class", "default",       "2fa",      "_x",    "名前", "naïve",    "",     "$ref",
        "it's",       "a b",   "back\\\\slash", "Function", "await", "get",  "required", "null", "🎉 party",
        "x.y-z",      "new",   "_id",           "__v",      "a__b",  "x_",   "a..b",
    };
    const char *values[] = {"1",
                            "2.5",
                            "true",
                            "\"text\"",
                            "null",
                            "[\"a\"]",
                            "[]",
                            R"({"inner-key": 1, "class": "c", "2nd": null, "_id": "i"})",
                            R"([{"line-no": 1, "default": 2, "__v": 0}])"};
    std::vector<std::pair<QString, QString>> files;
    QStringList described;
    for (const char *key : keys) {
        for (const char *value : values) {
            // The key "class" with the value 2.5, for example, gives `{"id": 1, "name": "n",
            // "class": 2.5}`.
            const QByteArray sample = QByteArray(R"({"id": 1, "name": "n", ")") + key + "\": " + value + "}";
            const QString what = QString::fromUtf8(key) + " = " + value;
            // An exception is recorded with the key and value that caused it, and the loop goes
            // on, so one bad pair does not hide the others.
            try {
                const CodeGenerator generator("Item", JsonSchemaParser::decode(sample.toStdString()), false,
                                              QString("/api/items"), true);
                for (const auto &[kind, generate] : generators) {
                    files.emplace_back(fileNameOf(int(files.size()), kind), (generator.*generate)());
                    // The file names carry only a number and the kind, so this list leads from a
                    // fault back to its input: `000_Model.dart` stands for `created-at = 1`, and
                    // the same key with 2.5 begins at 007.
                    described << files.back().first + ": " + what;
                }
            } catch (const std::exception &error) {
                ADD_FAILURE() << what.toStdString() << ": " << error.what();
            }
        }
    }
    // Checked here and not through expectParses, because a failure must also print the list of
    // inputs. The 25 keys with 9 values and 7 outputs make 1575 files when all of them generate,
    // handed to one run of the checker.
    const DartGrammarResult result = checkDart(files);
    SKIP_WITHOUT_DART_GRAMMAR(result);
    EXPECT_EQ(result.exitCode, 0) << result.report.toStdString() << "\nfiles:\n" << described.join('\n').toStdString();
}
