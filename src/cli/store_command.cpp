#include "cli/subcommands.h"

#include "models/record_layouts.h"
#include "base/settings.h"
#include "base/errors.h"
#include "store/box_file.h"
#include "store/frame_parser.h"
#include "store/layout_registry.h"
#include "store/store_json.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <map>

// `pendrel store dump|check [--dir D] BOX`: reads a box file as opening it
// would, but takes no lock and changes nothing, so it is safe beside a
// running Pendrel.

namespace {

struct Arguments {
    QString mode;
    QString dir;
    QString box;
};

void printOut(const QString &line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

void printErr(const QString &line) {
    std::fputs(("pendrel store: " + line).toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

bool parseArguments(const QStringList &args, Arguments &out) {
    QStringList rest = args;
    if (rest.isEmpty()) return false;
    out.mode = rest.takeFirst();
    if (out.mode != u"dump" && out.mode != u"check") return false;
    while (!rest.isEmpty()) {
        const QString arg = rest.takeFirst();
        if (arg == u"--dir") {
            if (rest.isEmpty()) return false;
            out.dir = rest.takeFirst();
        } else if (out.box.isEmpty() && !arg.startsWith(u"--")) {
            out.box = arg.toLower();
        } else {
            return false;
        }
    }
    if (out.dir.isEmpty()) out.dir = Settings::fromEnvironment().documentsDir;
    return !out.box.isEmpty();
}

// The file that opening would load: the box file, or a compaction file that
// opening would restore when the box file is missing.
QString fileToRead(const BoxFile::Paths &paths) {
    if (!QFileInfo::exists(paths.box) && QFileInfo::exists(paths.compaction)) return paths.compaction;
    return paths.box;
}

nlohmann::ordered_json keyJson(const StoreKey &key) {
    if (key.isInt()) return key.toInt();
    return key.toText().toStdString();
}

struct Snapshot {
    std::map<StoreKey, StoreValue> live;
    std::int64_t obsolete = 0;
    ParseOutcome outcome;
};

Snapshot readSnapshot(const QByteArray &bytes, const LayoutRegistry &registry) {
    Snapshot snapshot;
    snapshot.outcome = FrameParser::parse(bytes.constData(), bytes.size(), registry, [&snapshot](ParsedFrame &&frame) {
        const auto it = snapshot.live.find(frame.key);
        if (it != snapshot.live.end()) ++snapshot.obsolete;
        if (frame.value)
            snapshot.live.insert_or_assign(frame.key, std::move(*frame.value));
        else if (it != snapshot.live.end())
            snapshot.live.erase(it);
    });
    return snapshot;
}

int dump(const Snapshot &snapshot, const LayoutRegistry &registry) {
    for (const auto &[key, value] : snapshot.live) {
        const nlohmann::ordered_json line{{"key", keyJson(key)}, {"value", StoreJson::describe(value, registry)}};
        printOut(QString::fromStdString(line.dump()));
    }
    return 0;
}

int check(const QString &path, std::int64_t fileSize, const Snapshot &snapshot) {
    printOut(QStringLiteral("file: %1 (%2 bytes)").arg(path).arg(fileSize));
    printOut(QStringLiteral("frames: %1").arg(snapshot.outcome.frameCount));
    printOut(QStringLiteral("live keys: %1").arg(snapshot.live.size()));
    printOut(QStringLiteral("obsolete entries: %1").arg(snapshot.obsolete));
    if (snapshot.outcome.damaged()) {
        printOut(QStringLiteral("damaged tail at offset %1: %2; opening would cut %3 bytes")
                     .arg(snapshot.outcome.validEnd)
                     .arg(snapshot.outcome.stopCause)
                     .arg(fileSize - snapshot.outcome.validEnd));
    }
    printOut(snapshot.outcome.damaged() ? QStringLiteral("verdict: recoverable") : QStringLiteral("verdict: ok"));
    return 0;
}

}  // namespace

int runStoreCommand(const QStringList &args) {
    Arguments arguments;
    if (!parseArguments(args, arguments)) {
        std::fputs("usage: pendrel store dump|check [--dir D] BOX\n", stderr);
        return 2;
    }
    const QString path = fileToRead(BoxFile::pathsFor(arguments.dir, arguments.box));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printErr(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    LayoutRegistry registry;
    registerRecordLayouts(registry);
    try {
        const Snapshot snapshot = readSnapshot(bytes, registry);
        return arguments.mode == u"dump" ? dump(snapshot, registry) : check(path, bytes.size(), snapshot);
    } catch (const std::exception &error) {
        if (arguments.mode == u"check") printOut(QStringLiteral("verdict: opening fails: %1").arg(errorText(error)));
        printErr(QStringLiteral("%1: %2").arg(path, errorText(error)));
        return 1;
    }
}
