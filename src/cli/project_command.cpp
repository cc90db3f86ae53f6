#include "cli/project_command.h"

#include "models/record_layouts.h"
#include "base/settings.h"
#include "providers/projects_provider.h"
#include "base/errors.h"
#include "services/file_service.h"
#include "store/record_store.h"
#include "base/block_on.h"

#include <QDateTime>
#include <QMap>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

const char *kUsage =
    "usage: pendrel project add --name N --bundle-id B [--path P] --prod-icon FILE --dev-icon FILE\n"
    "       pendrel project list\n"
    "       pendrel project remove KEY\n";

void printErr(const QString &message) {
    std::fputs(("pendrel project: " + message + "\n").toUtf8().constData(), stderr);
}

nlohmann::ordered_json optionalJson(const std::optional<QString> &value) {
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json(nullptr);
}

void printProject(const Project &p) {
    const nlohmann::ordered_json line{
        {"key", p.storeKey() ? nlohmann::ordered_json(*p.storeKey()) : nlohmann::ordered_json(nullptr)},
        {"id", p.id.toStdString()},
        {"name", p.name.toStdString()},
        {"bundleId", p.bundleId.toStdString()},
        {"path", p.path.toStdString()},
        {"devFirebaseProjectId", optionalJson(p.devFirebaseProjectId)},
        {"prodFirebaseProjectId", optionalJson(p.prodFirebaseProjectId)},
    };
    std::fputs((line.dump() + "\n").c_str(), stdout);
}

// Options of the form --name VALUE; false for anything else.
bool parseOptions(const QStringList &args, QMap<QString, QString> &options) {
    static const QStringList known = {"--name", "--bundle-id", "--path", "--prod-icon", "--dev-icon"};
    for (qsizetype i = 0; i < args.size(); i += 2) {
        if (!known.contains(args[i]) || i + 1 >= args.size()) return false;
        options[args[i]] = args[i + 1];
    }
    return true;
}

QCoro::Task<int> add(RecordStore &store, QStringList args) {
    QMap<QString, QString> options;
    if (!parseOptions(args, options)) {
        std::fputs(kUsage, stderr);
        co_return 2;
    }
    for (const char *required : {"--name", "--bundle-id"}) {
        if (options.value(required).isEmpty()) {
            printErr(QStringLiteral("%1: This field is required").arg(required));
            co_return 1;
        }
    }
    for (const char *icon : {"--prod-icon", "--dev-icon"}) {
        if (!options.contains(icon)) {
            printErr(QStringLiteral("%1: an icon file is required").arg(icon));
            co_return 1;
        }
    }
    // Everything is read before the store is touched, so bad input stores nothing.
    const FileService files(store.root());
    const QString prodIcon = co_await files.saveFileAsBase64(options.value("--prod-icon"));
    const QString devIcon = co_await files.saveFileAsBase64(options.value("--dev-icon"));
    const auto project = std::make_shared<Project>(QString::number(QDateTime::currentMSecsSinceEpoch()), options.value("--name"),
                                                   options.value("--bundle-id"), options.value("--path"), prodIcon, devIcon);
    Projects projects(store);
    co_await projects.addProject(project);
    printProject(*project);
    co_return 0;
}

QCoro::Task<int> list(RecordStore &store) {
    Projects projects(store);
    for (const ProjectPtr &p : co_await projects.currentList()) printProject(*p);
    co_return 0;
}

QCoro::Task<int> remove(RecordStore &store, QString keyText) {
    bool ok = false;
    const qlonglong key = keyText.toLongLong(&ok);
    if (!ok || key < 0) {
        printErr(QStringLiteral("not a store key: %1").arg(keyText));
        co_return 1;
    }
    const ProjectPtr project = co_await projectProvider(store, key);
    if (!project) {
        printErr(QStringLiteral("no project with key %1").arg(key));
        co_return 1;
    }
    Projects projects(store);
    co_await projects.deleteProject(project);
    co_return 0;
}

QCoro::Task<int> dispatch(RecordStore &store, QStringList args) {
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == u"add") co_return co_await add(store, args);
    if (command == u"list" && args.isEmpty()) co_return co_await list(store);
    if (command == u"remove" && args.size() == 1) co_return co_await remove(store, args.first());
    std::fputs(kUsage, stderr);
    co_return 2;
}

QCoro::Task<int> projectCommand(QStringList args) {
    RecordStore store;
    store.initialise(Settings::fromEnvironment().documentsDir);
    registerRecordLayouts(store);
    int code = 1;
    try {
        code = co_await dispatch(store, args);
    } catch (const std::exception &error) {
        printErr(errorText(error));
    }
    // Leave no lock file behind; a failed close changes nothing stored.
    try {
        co_await store.closeAll();
    } catch (const std::exception &) {
    }
    co_return code;
}

}  // namespace

int runProjectCommand(const QStringList &args) { return blockOn(projectCommand(args)); }
