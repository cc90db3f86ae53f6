#include "cli/subcommands.h"

#include "generators/code_generator.h"
#include "generators/utils/json_schema_parser.h"
#include "base/errors.h"

#include <QFile>
#include <cstdio>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Options {
    QString model;
    QString jsonFile;
    std::optional<QString> route;
    bool freezed = false;
    bool pagination = false;
    std::optional<QString> only;
};

struct Output {
    QString displayName;
    std::function<QString(const CodeGenerator &)> generate;
};

// The screen's order and display names.
const std::vector<Output> &outputs() {
    static const std::vector<Output> all = {
        {u"Model"_s, &CodeGenerator::generateModel},
        {u"Repository"_s, &CodeGenerator::generateRepository},
        {u"Providers"_s, &CodeGenerator::generateProviders},
        {u"HTTP Service"_s, &CodeGenerator::generateHttpService},
        {u"API Types"_s, &CodeGenerator::generateApiTypes},
        {u"Form Widget"_s, &CodeGenerator::generateForm},
        {u"List Widget"_s, &CodeGenerator::generateList},
    };
    return all;
}

int usage(const QString &problem) {
    std::fprintf(stderr, "pendrel codegen: %s\n", problem.toUtf8().constData());
    std::fputs("usage: pendrel codegen --model NAME --json FILE [--route R] [--freezed] [--pagination] [--only KIND]\n"
               "KIND: Model, Repository, Providers, HTTP Service, API Types, Form Widget, List Widget\n",
               stderr);
    return 2;
}

std::optional<Options> parseArguments(const QStringList &args, QString &problem) {
    Options options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--freezed") {
            options.freezed = true;
            continue;
        }
        if (arg == u"--pagination") {
            options.pagination = true;
            continue;
        }
        if (arg != u"--model" && arg != u"--json" && arg != u"--route" && arg != u"--only") {
            problem = u"unknown argument "_s + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            problem = arg + u" needs a value"_s;
            return std::nullopt;
        }
        const QString &value = args[++i];
        if (arg == u"--model") options.model = value;
        if (arg == u"--json") options.jsonFile = value;
        if (arg == u"--route" && !value.isEmpty()) options.route = value;  // an empty route means none
        if (arg == u"--only") options.only = value;
    }
    if (options.model.isEmpty() || options.jsonFile.isEmpty()) {
        problem = u"--model and --json are required"_s;
        return std::nullopt;
    }
    return options;
}

}  // namespace

int runCodegenCommand(const QStringList &args) {
    QString problem;
    const std::optional<Options> options = parseArguments(args, problem);
    if (!options) return usage(problem);

    std::vector<const Output *> selected;
    for (const Output &output : outputs())
        if (!options->only || *options->only == output.displayName) selected.push_back(&output);
    if (selected.empty()) return usage(u"unknown output kind "_s + *options->only);

    QFile file(options->jsonFile);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s: %s\n", options->jsonFile.toUtf8().constData(),
                     file.errorString().toUtf8().constData());
        return 1;
    }
    const QByteArray text = file.readAll();

    // Everything is generated before anything is printed, so a failure in a
    // late output leaves no partial listing behind.
    QString listing;
    try {
        const CodeGenerator generator(options->model, JsonSchemaParser::decode(text.toStdString()), options->freezed,
                                      options->route, options->pagination);
        for (const Output *output : selected) {
            if (!listing.isEmpty()) listing += u"\n\n"_s;
            listing += u"// "_s + output->displayName + u"\n"_s + output->generate(generator);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", errorText(error).toUtf8().constData());
        return 1;
    }
    const QByteArray bytes = listing.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return 0;
}
