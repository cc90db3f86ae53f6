/*
 * Generates Dart code from a sample JSON file and writes it to standard output, as a plain listing
 * or an HTML page. The run goes through fixed stages: check the arguments, select the outputs from
 * a table, read the file, decode it, generate, print. Wrong arguments end with the usage exit code
 * before the file is touched; a file, JSON or generator problem ends with the failure code. The
 * table supplies the order, the names that --only accepts and the generator method to call.
 */
#include "cli/subcommands.h"

#include "cli/code_html_page.h"
#include "cli/command_line.h"
#include "generators/code_generator.h"
#include "generators/utils/json_schema_parser.h"
#include "base/errors.h"
#include "base/user_file.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const char usageText[] =
    "usage: pendrel codegen --model NAME --json FILE [--route R] [--freezed] [--pagination] [--only KIND] [--html]\n"
    "Prints the Dart files generated from the sample JSON document in FILE, each\n"
    "headed by a line \"// \" and its kind, in this order.\n"
    "  --model NAME   the model's class name, such as User\n"
    "  --json FILE    a sample record of the API, a JSON object\n"
    "  --route R      the API route, such as /api/users (no repository without it)\n"
    "  --freezed      annotation-based immutable model classes\n"
    "  --pagination   paginated repository and list state holder\n"
    "  --only KIND    one kind, in any letter case: Model, Repository, Providers,\n"
    "                 HTTP Service, API Types, Form Widget, List Widget\n"
    "  --html         one self-contained HTML page with the files syntax-coloured\n";

// Pairs a name with a CodeGenerator method. The std::function wraps a pointer to a member
// function, so calling it with a generator runs that method on it.
struct Output {
    QString displayName;
    std::function<QString(const CodeGenerator &)> generate;
};

// The screen's order and display names.
const std::vector<Output> &outputs() {
    // Built once and never changed afterwards, so pointers to its elements stay valid for the
    // whole run.
    static const std::vector<Output> all = {
        {u"Model"_s, &CodeGenerator::generateModel},         {u"Repository"_s, &CodeGenerator::generateRepository},
        {u"Providers"_s, &CodeGenerator::generateProviders}, {u"HTTP Service"_s, &CodeGenerator::generateHttpService},
        {u"API Types"_s, &CodeGenerator::generateApiTypes},  {u"Form Widget"_s, &CodeGenerator::generateForm},
        {u"List Widget"_s, &CodeGenerator::generateList},
    };
    return all;
}

// 1-based line and column (in characters) of the byte at `offset`.
QString positionOf(const QByteArray &text, qsizetype offset) {
    // The decoder can stop past the last byte, as with a document that is cut short; the clamp
    // keeps the view inside the text.
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    const QByteArrayView before(text.constData(), offset);
    // lastIndexOf gives -1 when no newline comes before the offset, and adding 1 turns that into
    // 0, the start of the first line. For "{\n  x" and offset 4 the line starts at 2 and the
    // result is "2:3".
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const qsizetype line = before.count('\n') + 1;
    // The bytes are decoded before they are counted, so an "é", two bytes in UTF-8, moves the
    // column by one.
    const qsizetype column = QString::fromUtf8(before.sliced(lineStart)).size() + 1;
    return u"%1:%2"_s.arg(line).arg(column);
}

// The sample document, or the failure as "FILE:LINE:COLUMN: reason".
std::optional<nlohmann::ordered_json> decodeSample(const QString &path, const QByteArray &text, QString &problem) {
    try {
        return nlohmann::ordered_json::parse(text.constBegin(), text.constEnd());
    } catch (const nlohmann::ordered_json::parse_error &error) {
        // The decoder's message repeats the place in its own words before the reason.
        QString reason = QString::fromUtf8(error.what());
        const qsizetype column = reason.indexOf(u", column "_s);
        const qsizetype colon = column < 0 ? -1 : reason.indexOf(u": "_s, column);
        if (colon >= 0) reason = reason.mid(colon + 2);
        // byte is the 1-based index of the character the decoder stopped at.
        const qsizetype offset = error.byte == 0 ? 0 : static_cast<qsizetype>(error.byte) - 1;
        problem = path + u':' + positionOf(text, offset) + u": invalid JSON: "_s + reason;
    } catch (const nlohmann::ordered_json::exception &error) { // a number out of range, say
        // This kind of error carries no byte position, so the message names only the file. The
        // parse_error handler has to stay above this one, because parse_error derives from
        // exception and would otherwise be caught here.
        problem = path + u": invalid JSON: "_s + QString::fromUtf8(error.what());
    }
    // Reached only after one of the handlers, so an empty result comes with `problem` filled in.
    return std::nullopt;
}

} // namespace

int runCodegenCommand(const QStringList &args) {
    CommandLine line(u"codegen"_s, QString::fromUtf8(usageText), {u"--model"_s, u"--json"_s, u"--route"_s, u"--only"_s},
                     {u"--freezed"_s, u"--pagination"_s, u"--html"_s});
    if (const auto code = line.parse(args)) return *code;
    if (!line.positional().isEmpty()) return line.usageError(u"unexpected argument "_s + line.positional().first());
    // An option left out and one given as "--model=" both read as an empty string, so one test
    // covers the two.
    if (line.value(u"--model"_s).isEmpty() || line.value(u"--json"_s).isEmpty())
        return line.usageError(u"--model and --json are required"_s);
    const QString model = line.value(u"--model"_s);
    if (const std::optional<QString> problem = CodeGenerator::validateModelName(model))
        return line.usageError(*problem);

    std::vector<const Output *> selected;
    // Presence is tested apart from the value: without --only every output is selected, while an
    // empty "--only=" matches no name and ends as an unknown kind. "http service" selects HTTP
    // Service, as case is ignored.
    const bool only = line.has(u"--only"_s);
    for (const Output &output : outputs())
        if (!only || line.value(u"--only"_s).compare(output.displayName, Qt::CaseInsensitive) == 0)
            selected.push_back(&output);
    if (selected.empty()) return line.usageError(u"unknown kind "_s + line.value(u"--only"_s));

    const QString path = line.value(u"--json"_s);
    QByteArray text;
    try {
        // The size limit is handed to the reader, so an oversized sample is dealt with there and
        // not in the decoder.
        text = UserFile::read(path, JsonSchemaParser::maxSampleBytes);
    } catch (const Exception &error) {
        return line.failure(error.message());
    }
    QString problem;
    const std::optional<nlohmann::ordered_json> sample = decodeSample(path, text, problem);
    if (!sample) return line.failure(problem);

    // Everything is generated before anything is printed, so a failure in a
    // late output leaves no partial listing behind.
    QString listing;
    std::vector<std::pair<QString, QString>> pages;
    try {
        // An empty route counts as no route, so "--route=" does the same as leaving the option
        // out.
        const std::optional<QString> route =
            line.value(u"--route"_s).isEmpty() ? std::nullopt : std::optional(line.value(u"--route"_s));
        const CodeGenerator generator(model, *sample, line.has(u"--freezed"_s), route, line.has(u"--pagination"_s));
        for (const Output *output : selected) {
            // The separator goes before each output but the first, so the listing neither starts
            // nor ends with extra blank lines.
            if (!listing.isEmpty()) listing += u"\n\n"_s;
            // The generated text is stored first and then read back for the listing, so each
            // generator runs once and both forms show the same text.
            pages.emplace_back(output->displayName, output->generate(generator));
            listing += u"// "_s + output->displayName + u"\n"_s + pages.back().second;
        }
    } catch (const std::exception &error) {
        return line.failure(errorText(error));
    }
    // The HTML page is built only when asked for. The bytes are written with an explicit count and
    // no newline is added, so the output is exactly what was generated.
    const QByteArray bytes = (line.has(u"--html"_s) ? codeHtmlPage(model, pages) : listing).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
    return ExitCode::ok;
}
