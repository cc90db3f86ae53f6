/*
 * Prints the records of a box file or a verdict on its condition. runStoreCommand() checks the
 * words, takes one BoxSnapshot and passes it to dump() or check(), whose return value becomes the
 * exit code. Records and verdicts go through printOut() and complaints through printErr(), so a
 * program reading the dump from a pipe gets JSON lines and nothing else.
 */
#include "cli/subcommands.h"

#include "cli/command_line.h"
#include "cli/store_notes.h"
#include "models/record_layouts.h"
#include "base/settings.h"
#include "base/errors.h"
#include "store/box_file.h"
#include "store/box_snapshot.h"
#include "store/layout_registry.h"
#include "store/store_json.h"

#include <cstdio>

// `pendrel store dump|check [--dir D] BOX`: reads a box file as opening it
// would, but takes no lock and changes nothing, so it is safe beside a
// running Pendrel.

namespace {

const char *const kUsage = "usage: pendrel store dump|check [--dir D] BOX\n"
                           "\n"
                           "  dump    the box's live records as JSON lines in key order\n"
                           "  check   a verdict on the box file; exits 1 when opening would have to set\n"
                           "          damaged records aside\n"
                           "\n"
                           "  --dir D  the documents folder (default: PENDREL_DOCUMENTS_DIR)\n"
                           "Reads without taking the lock and changes nothing.\n";

void printOut(const QString &line) { CommandLine::printData(line); }

void printErr(const QString &line) {
    std::fputs(("pendrel store: " + line).toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

// Integer keys become JSON numbers and text keys JSON strings, so the key 7 and the key "7" stay
// distinct in the dump.
nlohmann::ordered_json keyJson(const StoreKey &key) {
    if (key.isInt()) return key.toInt();
    return key.toText().toStdString();
}

int dump(const BoxSnapshot &snapshot, const LayoutRegistry &registry) {
    for (const auto &[key, value] : snapshot.live) {
        // ordered_json keeps insertion order, so "key" comes before "value" on the line. dump()
        // without an indent escapes line breaks inside strings, which keeps each record on one
        // line.
        const nlohmann::ordered_json line{{"key", keyJson(key)}, {"value", StoreJson::describe(value, registry)}};
        printOut(QString::fromStdString(line.dump()));
    }
    // Damage does not change the exit code here: the readable records have been printed and the
    // loss goes to standard error. A script that needs damage as an exit status has to use check.
    if (snapshot.outcome.damaged())
        printErr(QStringLiteral("%1 is damaged: %2 could not be read (see pendrel store check)")
                     .arg(snapshot.path, StoreNotes::records(snapshot.outcome.lostFrames())));
    return 0;
}

// Exits 1 when opening would have to salvage the box.
int check(const BoxSnapshot &snapshot) {
    const ParseOutcome &outcome = snapshot.outcome;
    printOut(QStringLiteral("file: %1 (%2 bytes)").arg(snapshot.path).arg(snapshot.fileSize));
    printOut(QStringLiteral("frames: %1").arg(outcome.frameCount));
    printOut(QStringLiteral("live keys: %1").arg(snapshot.live.size()));
    printOut(QStringLiteral("obsolete entries: %1").arg(snapshot.obsolete));
    for (const DroppedSpan &span : outcome.dropped)
        printOut(QStringLiteral("damaged at offset %1: %2; %3 bytes, %4")
                     .arg(span.offset)
                     .arg(span.cause)
                     .arg(span.length)
                     .arg(StoreNotes::records(span.frames)));
    if (!outcome.damaged()) {
        printOut(QStringLiteral("verdict: ok"));
        return 0;
    }
    // The two texts fill %1 and %2 in one arg() call, and the number then takes the marker left
    // over, %3. With one lost frame and two live keys the line says "would lose 1 record and keep
    // 2 records".
    printOut(
        QStringLiteral("verdict: damaged: opening would lose %1 and keep %2 (%3 bytes set aside beside the box file)")
            .arg(StoreNotes::records(outcome.lostFrames()),
                 StoreNotes::records(static_cast<std::int64_t>(snapshot.live.size())))
            .arg(outcome.droppedBytes()));
    return 1;
}

} // namespace

int runStoreCommand(const QStringList &args) {
    CommandLine line(QStringLiteral("store"), QString::fromUtf8(kUsage), {QStringLiteral("--dir")});
    if (const auto code = line.parse(args)) return *code;
    const QStringList words = line.positional();
    if (words.isEmpty()) return line.usageError(QStringLiteral("missing action: dump or check"));
    const QString mode = words.at(0);
    if (mode != u"dump" && mode != u"check") return line.usageError(QStringLiteral("unknown action %1").arg(mode));
    // Exactly the action and the box: a further word is rejected rather than ignored.
    if (words.size() != 2) return line.usageError(QStringLiteral("expected one box name, e.g. projects"));
    // Box names are matched in lower case, so "Projects" reads the box "projects".
    const QString box = words.at(1).toLower();
    const QString dir = line.has(QStringLiteral("--dir")) ? line.value(QStringLiteral("--dir"))
                                                          : Settings::fromEnvironment().documentsDir;
    LayoutRegistry registry;
    registerRecordLayouts(registry);
    // Worked out before the try block because the error message below needs it when no snapshot
    // exists.
    const QString path = BoxFile::pathsFor(dir, box).box;
    try {
        const BoxSnapshot snapshot = BoxSnapshot::read(dir, box, registry);
        return mode == u"dump" ? dump(snapshot, registry) : check(snapshot);
    } catch (const std::exception &error) {
        // When the read throws there is no snapshot to judge, so check prints its verdict here and
        // standard output still ends with one.
        if (mode == u"check") printOut(QStringLiteral("verdict: opening fails: %1").arg(errorText(error)));
        printErr(QStringLiteral("%1: %2").arg(path, errorText(error)));
        return 1;
    }
}
