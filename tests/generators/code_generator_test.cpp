/*
 * Runs the Dart code generator on sample JSON documents and compares its text with stored golden
 * files, with itself and with single expected lines. A sample is decoded, handed to a generator
 * together with a model name and options, and the wanted outputs are joined into one listing for
 * comparison. Besides the exact text, the tests pin down which outputs depend on which inputs:
 * some ignore the model altogether, others only the options. Samples and golden files come from
 * the directory named by PENDREL_CODEGEN_DATA_DIR.
 */
#include "generators/code_generator.h"

#include "generator_test_support.h"
#include "base/errors.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Gives empty bytes when the file cannot be opened. A missing golden file thus shows up as a
// difference, because a listing starts with a heading and is never empty for the cases here.
QByteArray readData(const QString &name) {
    QFile file(QStringLiteral(PENDREL_CODEGEN_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Takes the route before `freezed`, while the constructor takes it after; keep this in mind when
// adding a call, as the order here is not the constructor's.
CodeGenerator generatorFor(const QString &sample, const QString &model, std::optional<QString> route, bool freezed,
                           bool pagination) {
    return CodeGenerator(model, JsonSchemaParser::decode(readData(sample).toStdString()), freezed, std::move(route),
                         pagination);
}

// The listing format of `pendrel codegen`: "// " + display name, a line feed,
// the text; outputs separated by a blank line.
QString listing(const CodeGenerator &g, const QStringList &kinds) {
    QStringList parts;
    for (const QString &kind : kinds) {
        // Stays empty for a name that none of the lines below knows, and the listing then holds
        // the bare heading. Names must match in letter case too.
        QString text;
        if (kind == "Model") text = g.generateModel();
        if (kind == "Repository") text = g.generateRepository();
        if (kind == "Providers") text = g.generateProviders();
        if (kind == "HTTP Service") text = g.generateHttpService();
        if (kind == "API Types") text = g.generateApiTypes();
        if (kind == "Form Widget") text = g.generateForm();
        if (kind == "List Widget") text = g.generateList();
        parts << "// " + kind + "\n" + text;
    }
    return parts.join("\n\n");
}

// The outputs that vary with the model. "HTTP Service" and "API Types" are left out because their
// text is the same for every model, so one golden file of their own covers them.
const QStringList modelKinds = {"Model", "Repository", "Providers", "Form Widget", "List Widget"};

// `golden` and `sample` are file names inside the data directory. A nullopt route means that no
// route was given at all, and `kinds` sets both the outputs and their order in the listing.
struct GoldenCase {
    const char *golden;
    const char *sample;
    const char *model;
    std::optional<QString> route;
    bool freezed;
    bool pagination;
    QStringList kinds;
};

} // namespace

TEST(CodeGenerator, OutputsMatchTheReviewedGoldenFiles) {
    const GoldenCase cases[] = {
        {"flat.golden", "flat.json", "Product", QString("/api/products"), false, false, modelKinds},
        {"nested.golden", "nested.json", "UserProfile", QString("/api/users"), false, true, modelKinds},
        {"nested_freezed.golden", "nested.json", "UserProfile", std::nullopt, true, false, {"Model", "Repository"}},
        {"odd.golden", "odd.json", "Report", std::nullopt, false, false, modelKinds},
        {"fixed.golden", "flat.json", "Product", std::nullopt, false, false, {"HTTP Service", "API Types"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        const QByteArray expected = readData(c.golden);
        const QString actual = listing(generatorFor(c.sample, c.model, c.route, c.freezed, c.pagination), c.kinds);
        // Compared as UTF-8 bytes, so a changed blank line or a lost line feed at the end counts
        // as a difference as well.
        if (actual.toUtf8() != expected) {
            // The actual text goes to the working directory, ready to be compared with the golden
            // file or, once checked, to take its place. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            QFile out(QString("codegen_actual_") + c.golden);
            if (out.open(QIODevice::WriteOnly)) out.write(actual.toUtf8());
            ADD_FAILURE() << "differs from " << c.golden << "; actual written to " << out.fileName().toStdString();
        }
    }
}

TEST(CodeGenerator, SameInputTwiceGivesIdenticalBytes) {
    const QStringList all = {"Model",     "Repository",  "Providers",  "HTTP Service",
                             "API Types", "Form Widget", "List Widget"};
    for (bool freezed : {false, true}) {
        for (bool pagination : {false, true}) {
            const CodeGenerator first = generatorFor("nested.json", "UserProfile", QString("/r"), freezed, pagination);
            const CodeGenerator second = generatorFor("nested.json", "UserProfile", QString("/r"), freezed, pagination);
            EXPECT_EQ(listing(first, all), listing(second, all));
            // One generator asked twice must answer alike, which shows that producing an output
            // leaves nothing behind in the object that changes a later one.
            EXPECT_EQ(listing(first, all), listing(first, all));
        }
    }
}

TEST(CodeGenerator, FixedFilesAreTheSameForEveryModelAndOption) {
    const CodeGenerator reference = generatorFor("flat.json", "Product", std::nullopt, false, false);
    for (const char *sample : {"flat.json", "nested.json", "odd.json"}) {
        for (const char *model : {"Product", "UserProfile", "x"}) {
            // The number is a set of three bits: 1 for the route, 2 for `freezed`, 4 for
            // pagination. With 5, for example, there is a route and pagination but no `freezed`.
            // Three samples, three names and eight settings make 72 generators held against one
            // reference.
            for (int options = 0; options < 8; ++options) {
                const std::optional<QString> route = options & 1 ? std::optional<QString>("/api") : std::nullopt;
                const CodeGenerator g = generatorFor(sample, model, route, options & 2, options & 4);
                EXPECT_EQ(g.generateHttpService(), reference.generateHttpService()) << sample << model << options;
                EXPECT_EQ(g.generateApiTypes(), reference.generateApiTypes()) << sample << model << options;
            }
        }
    }
}

TEST(CodeGenerator, FormAndListDoNotDependOnTheOptions) {
    const CodeGenerator plain = generatorFor("nested.json", "UserProfile", std::nullopt, false, false);
    // Differs from `plain` in all three options at once, so a dependence on one of them in the
    // form or the list would show.
    const CodeGenerator other = generatorFor("nested.json", "UserProfile", QString("/api"), true, true);
    EXPECT_EQ(plain.generateForm(), other.generateForm());
    EXPECT_EQ(plain.generateList(), other.generateList());
}

// Document databases key records _id and versions __v: the model reads and
// writes those keys exactly, under members the naming rule makes for them, or
// the key itself mended where the rule cannot name it.
TEST(CodeGenerator, KeysWithLeadingTrailingOrDoubledUnderscoresAreNamed) {
    const CodeGenerator g(
        "User", JsonSchemaParser::decode(R"({"_id": "a", "__v": 0, "a__b": 1, "x_": true, "_meta": {"n": 1}})"), false,
        std::nullopt, false);
    const QString model = g.generateModel();
    // The key in quotes is unchanged while the member may differ: `_id` is written from `Id` and
    // `__v` from `$__v`, but `a__b` and `x_` are usable as they stand. The nested object `_meta`
    // also needs a class, named `$_meta`, beside its member `Meta`.
    for (const char *line :
         {"  final String Id;", "  final int $__v;", "  final int a__b;", "  final bool x_;", "  final $_meta Meta;",
          "      '_id': Id,", "      '__v': $__v,", "      'a__b': a__b,", "      'x_': x_,", "class $_meta {"})
        EXPECT_TRUE(hasLine(model, line)) << line << "\n" << model.toStdString();
    for (const char *label : {"'_id'", "'__v'", "'a__b'", "'x_'"})
        EXPECT_TRUE(g.generateForm().contains(label)) << label;
    EXPECT_NO_THROW(g.generateList());
}

TEST(CodeGenerator, NonObjectDocumentGeneratesFromAnEmptySchema) {
    // The array is valid JSON, so decoding succeeds; it simply offers no keys. The model is still
    // written, with a constructor but no fields taken from the document.
    const CodeGenerator g("User", JsonSchemaParser::decode("[1, 2]"), false, std::nullopt, false);
    EXPECT_TRUE(g.schema().empty());
    EXPECT_TRUE(hasLine(g.generateModel(), "  const User({"));
}
