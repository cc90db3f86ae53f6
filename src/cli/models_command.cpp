/*
 * Checks the verb and the number of words, then takes one of two paths: list and export read
 * through UnlockedStore, while add and remove run changeModels inside LockedStore::run. Both paths
 * turn the store KEY into the project's id first, because models are looked up by that id. Model
 * data and exported paths go to standard output, and blockOn drives the whole coroutine from the
 * plain entry function.
 */
#include "cli/models_command.h"

#include "base/block_on.h"
#include "base/errors.h"
#include "base/user_file.h"
#include "cli/command_line.h"
#include "cli/locked_store.h"
#include "cli/unlocked_store.h"
#include "generators/utils/json_schema_parser.h"
#include "models/model_definition_hive.h"
#include "providers/projects_provider.h"
#include "repositories/model_repository.h"
#include "repositories/project_exporter.h"
#include "store/record_store.h"

#include <QDir>
#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kUsage = u"usage: pendrel models list KEY\n"
                       "       pendrel models add KEY --name N --json FILE [--route R]\n"
                       "       pendrel models remove KEY ID\n"
                       "       pendrel models export KEY --out DIR [--force]\n"
                       "KEY is the project's store key (pendrel project list). list prints one JSON\n"
                       "object per model; export writes models/ and services/ under DIR. list and\n"
                       "export work beside a running Pendrel window; add and remove need it closed.\n"_s;

// ordered_json keeps the fields in the order written here, and dump() without an indent puts the
// model on a single line. A model without a route prints apiRoute as null instead of leaving the
// field out.
void printModel(const ModelDefinition &m) {
    nlohmann::ordered_json line{
        {"id", m.id.toStdString()},
        {"name", m.name.toStdString()},
        {"apiRoute", m.apiRoute ? nlohmann::ordered_json(m.apiRoute->toStdString()) : nlohmann::ordered_json(nullptr)},
        {"useFreezed", m.useFreezed},
        {"usePagination", m.usePagination},
        {"generatedFiles", nlohmann::ordered_json::array()},
        {"jsonSchema", m.jsonSchema},
    };
    for (const QString &kind : m.generatedFiles) line["generatedFiles"].push_back(kind.toStdString());
    CommandLine::printData(QString::fromStdString(line.dump()));
}

// The identifier of the project under a store key, or nothing.
QCoro::Task<std::optional<QString>> projectId(RecordStore &store, QString keyText) {
    // Text such as "abc" or a number too large for 64 bits clears ok. That gives the same empty
    // result as a key without a project, so changeModels reports both with one message.
    bool ok = false;
    const qlonglong key = keyText.toLongLong(&ok);
    if (!ok) co_return std::nullopt;
    // Kept out of a conditional expression: GCC destroys the awaited result twice there.
    const ProjectPtr project = co_await projectProvider(store, key);
    co_return project ? std::optional<QString>(project->id) : std::nullopt;
}

// The options are checked before the file is read, and the definition is built before saveModel,
// so an exception from either earlier step leaves the models as they were. LockedStore::run
// catches it and reports the failure.
QCoro::Task<int> add(const CommandLine &cli, ModelRepository repository, QString project) {
    if (!cli.has(u"--name"_s) || !cli.has(u"--json"_s)) co_return cli.usageError(u"--name and --json are required"_s);
    const QByteArray sample = UserFile::read(cli.value(u"--json"_s), JsonSchemaParser::maxSampleBytes);
    const ModelDefinition definition =
        repository.newDefinition(cli.value(u"--name"_s), cli.value(u"--route"_s), QString::fromUtf8(sample), project);
    co_await repository.saveModel(definition, project);
    printModel(definition);
    co_return ExitCode::ok;
}

QCoro::Task<int> remove(const CommandLine &cli, ModelRepository repository, QString project, QString id) {
    bool found = false;
    // deleteModel gets the model's id alone, so this loop is what ties the deletion to the
    // project: the id of another project's model fails here.
    for (const ModelDefinition &m : repository.getProjectModels(project)) found = found || m.id == id;
    if (!found) co_return cli.failure(u"the project has no model with id "_s + id);
    co_await repository.deleteModel(id);
    co_return ExitCode::ok;
}

int exportModels(const CommandLine &cli, const std::vector<ModelDefinition> &models) {
    if (!cli.has(u"--out"_s)) return cli.usageError(u"--out is required"_s);
    const QString folder = cli.value(u"--out"_s);
    // One plan serves both the check for existing files and the writing, so the two look at the
    // same set. Without --force a single existing file ends the export before anything is written.
    const ProjectExporter::Plan plan = ProjectExporter::plan(models);
    const QStringList existing = ProjectExporter::existingFiles(folder, plan);
    if (!existing.isEmpty() && !cli.has(u"--force"_s))
        return cli.failure(u"%1 already holds %2 (use --force to replace)"_s.arg(folder, existing.join(u", "_s)));
    for (const QString &path : ProjectExporter::write(folder, plan)) CommandLine::printData(path);
    // Skipped entries go to standard error, which keeps standard output a plain list of written
    // paths, and they don't change the exit code.
    for (const QString &skipped : plan.skipped) std::fputs(("skipped " + skipped + "\n").toUtf8().constData(), stderr);
    return ExitCode::ok;
}

// list and export only read: without the store's lock, beside a running window.
int readModels(const CommandLine &cli) {
    const QStringList &words = cli.positional();
    const UnlockedStore store(cli);
    bool isKey = false;
    const qlonglong key = words[1].toLongLong(&isKey);
    if (!isKey) return cli.failure(u"no project with key "_s + words[1]);
    const std::vector<ModelDefinition> models = ModelRepository::projectModels(
        store.valuesAs<ModelDefinitionHive>(ModelRepository::boxName), store.project(key)->id);
    // modelsCommand lets just list and export through to here, so whatever isn't export is list. A
    // project without models prints nothing and still exits with 0.
    if (words[0] == u"export") return exportModels(cli, models);
    for (const ModelDefinition &m : models) printModel(m);
    return ExitCode::ok;
}

// The step that LockedStore::run executes for add and remove. Both boxes are opened before
// projectId and the repository work on them. Reading words[2] relies on modelsCommand having
// demanded three words for remove.
QCoro::Task<int> changeModels(const CommandLine &cli, RecordStore &store) {
    const QStringList &words = cli.positional();
    co_await store.openBox<Project>(u"projects"_s);
    co_await store.openBox<ModelDefinitionHive>(ModelRepository::boxName);
    const std::optional<QString> project = co_await projectId(store, words[1]);
    if (!project) co_return cli.failure(u"no project with key "_s + words[1]);
    const ModelRepository repository(store);
    if (words[0] == u"add") co_return co_await add(cli, repository, *project);
    co_return co_await remove(cli, repository, *project, words[2]);
}

QCoro::Task<int> modelsCommand(QStringList args) {
    CommandLine cli(u"models"_s, kUsage, {u"--name"_s, u"--json"_s, u"--route"_s, u"--out"_s}, {u"--force"_s});
    if (const std::optional<int> done = cli.parse(args)) co_return *done;
    const QStringList &words = cli.positional();
    const QString verb = words.value(0);
    // The verb counts as a word: "remove KEY ID" makes 3 and "list KEY" makes 2. With no words at
    // all, value(0) gives an empty verb, which is refused as unknown before the count is looked
    // at.
    const qsizetype wanted = verb == u"remove" ? 3 : 2;
    if (!QStringList({"list", "add", "remove", "export"}).contains(verb))
        co_return cli.usageError(u"unknown verb "_s + verb);
    if (words.size() != wanted) co_return cli.usageError(u"wrong number of arguments"_s);
    if (verb == u"list" || verb == u"export") {
        try {
            co_return readModels(cli);
        } catch (const std::exception &error) {
            co_return cli.failure(errorText(error));
        }
    }
    // The callable holds cli by reference. That works because cli lives in this coroutine's frame,
    // which stays alive until the awaited run has finished.
    co_return co_await LockedStore::run(cli, [&cli](RecordStore &store) { return changeModels(cli, store); });
}

} // namespace

int runModelsCommand(const QStringList &args) { return blockOn(modelsCommand(args)); }
