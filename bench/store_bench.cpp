// Record store benchmarks, each beside a baseline measured in the same run:
//   (a) opening a box of N projects with icons, against a raw read plus CRC-32 of the same file;
//   (b) N single-record durable puts, against SQLite (WAL, synchronous=FULL, one transaction each);
//   (c) compacting a box with many obsolete frames, against copying its live bytes to a new file.
// Usage: store_bench [DIR] [--records N] [--icon-bytes B] [--obsolete M]
#include "goal_line.h"
#include "models/project.h"
#include "models/record_layouts.h"
#include "store/crc32.h"
#include "store/frame_encoder.h"
#include "store/record_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QCoro/QCoroTask>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

struct Options {
    QString dir;
    int records = 10000;
    int iconBytes = 20 * 1024;
    int obsolete = 100000;
};

std::shared_ptr<Project> benchProject(int i, int iconBytes) {
    const QByteArray icon(iconBytes, char('A' + i % 26));
    const QString base64 = QString::fromLatin1(icon.toBase64());
    auto p = std::make_shared<Project>(QString::number(1700000000000LL + i), QStringLiteral("Project %1").arg(i),
                                       QStringLiteral("com.example.app%1").arg(i), QStringLiteral("/tmp/app%1").arg(i),
                                       base64, base64);
    p->devFirebaseProjectId = QStringLiteral("dev-%1").arg(i);
    return p;
}

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

std::unique_ptr<RecordStore> makeStore(const QString &root) {
    auto store = std::make_unique<RecordStore>();
    store->initialise(root);
    registerRecordLayouts(*store);
    return store;
}

// Writes frames straight into a box file (not durable: only the set-up of a measurement).
void writeBoxFile(const QString &path, const LayoutRegistry &registry, int count, int iconBytes, int overwrites) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    FrameEncoder encoder(registry);
    for (int round = 0; round <= overwrites; ++round) {
        for (int i = 0; i < count; ++i) {
            encoder.clear();
            encoder.addFrame(StoreKey(std::uint32_t(i)), StoreValue(benchProject(i, iconBytes)));
            file.write(encoder.data(), qint64(encoder.size()));
        }
    }
}

void benchOpen(const Options &o) {
    const QString root = o.dir + "/open";
    QDir().mkpath(root);
    const QString path = BoxFile::pathsFor(root, "projects").box;
    writeBoxFile(path, makeStore(root)->registry(), o.records, o.iconBytes, 0);
    const double mb = double(QFileInfo(path).size()) / 1e6;

    // Everything reads from the page cache; the best of three interleaved runs
    // each, all checked with the store's own CRC-32. Two raw baselines: a
    // fresh buffer per read, as any program reading the file gets, and one
    // buffer kept across the runs, which pays no page faults (copy speed only).
    QByteArray warm(QFileInfo(path).size(), Qt::Uninitialized);
    warm.fill('\0');
    double freshSeconds = 1e9;
    double warmSeconds = 1e9;
    double openSeconds = 1e9;
    int length = 0;
    std::uint32_t crc = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        {
            QFile raw(path);
            raw.open(QIODevice::ReadOnly);
            const QByteArray fresh = raw.readAll();
            crc = crc32Checksum(fresh.constData(), std::size_t(fresh.size()));
            freshSeconds = std::min(freshSeconds, seconds(t));
        }
        t.restart();
        QFile raw(path);
        raw.open(QIODevice::ReadOnly);
        if (raw.read(warm.data(), warm.size()) != warm.size()) qFatal("short read of %s", qPrintable(path));
        crc = crc32Checksum(warm.constData(), std::size_t(warm.size()));
        warmSeconds = std::min(warmSeconds, seconds(t));

        auto store = makeStore(root);
        t.restart();
        auto box = QCoro::waitFor(store->openBox<Project>("projects"));
        openSeconds = std::min(openSeconds, seconds(t));
        length = box->length();
        QCoro::waitFor(box->close());
    }
    std::printf("(a) open %d projects, %.1f MB: %.0f MB/s (crc %08x)\n", length, mb, mb / openSeconds, crc);
    std::printf("    raw read + CRC-32 into a fresh buffer: %.0f MB/s; ratio %.2f\n", mb / freshSeconds,
                freshSeconds / openSeconds);
    std::printf("    raw read + CRC-32 into a warm buffer:  %.0f MB/s; ratio %.2f\n", mb / warmSeconds,
                warmSeconds / openSeconds);
    GoalLine::atLeast("store: open speed / raw read + CRC-32", freshSeconds / openSeconds, 0.5, "x");
}

void benchPuts(const Options &o) {
    const QString root = o.dir + "/puts";
    QDir().mkpath(root);
    auto store = makeStore(root);
    std::vector<std::shared_ptr<Project>> projects;
    for (int i = 0; i < o.records; ++i) projects.push_back(benchProject(i, o.iconBytes));

    auto box = QCoro::waitFor(store->openBox<Project>("projects"));
    QElapsedTimer t;
    t.start();
    for (const auto &p : projects) QCoro::waitFor(box->add(p));
    const double storeSeconds = seconds(t);

    // SQLite gets the same encoded record bytes.
    sqlite3 *db = nullptr;
    sqlite3_open(qPrintable(root + "/bench.sqlite"), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE projects(key INTEGER PRIMARY KEY, value BLOB NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO projects(key, value) VALUES(?, ?)", -1, &insert, nullptr);
    std::vector<QByteArray> encoded;
    for (int i = 0; i < o.records; ++i)
        encoded.push_back(
            FrameEncoder::encodeFrame(store->registry(), StoreKey(std::uint32_t(i)), StoreValue(projects[size_t(i)])));
    t.restart();
    for (int i = 0; i < o.records; ++i) {
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_blob(insert, 2, encoded[size_t(i)].constData(), int(encoded[size_t(i)].size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) qFatal("sqlite insert failed: %s", sqlite3_errmsg(db));
        sqlite3_reset(insert);
    }
    const double sqliteSeconds = seconds(t);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::printf("(b) %d durable puts: %.2f s (%.0f puts/s); SQLite WAL FULL: %.2f s (%.0f puts/s); ratio %.2f\n",
                o.records, storeSeconds, o.records / storeSeconds, sqliteSeconds, o.records / sqliteSeconds,
                storeSeconds / sqliteSeconds);
    GoalLine::atMost("store: durable put / SQLite WAL FULL", storeSeconds / sqliteSeconds, 1.0, "x");
}

void benchCompaction(const Options &o) {
    const QString root = o.dir + "/compact";
    QDir().mkpath(root);
    auto store = makeStore(root);
    const int live = 1000;
    const int overwrites = std::max(1, o.obsolete / live);
    const QString path = BoxFile::pathsFor(root, "projects").box;
    writeBoxFile(path, store->registry(), live, 64, overwrites);
    const double mb = double(QFileInfo(path).size()) / 1e6;
    auto box = QCoro::waitFor(store->openBox<Project>("projects"));
    const int obsolete = box->deletedEntries();
    const qint64 liveBytes = box->fileSize() / (overwrites + 1);

    QElapsedTimer t;
    t.start();
    QCoro::waitFor(box->compact());
    const double compactSeconds = seconds(t);

    // Baseline: the live bytes (the last round of frames) copied to a new file and synced.
    t.restart();
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    const int fd = ::open(qPrintable(root + "/copy"), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()) qFatal("copy failed");
    ::fdatasync(fd);
    ::close(fd);
    const double copySeconds = seconds(t);
    std::printf("(c) compact %.1f MB with %d obsolete frames to %d live (%lld bytes): %.1f ms; copy + sync of the live "
                "bytes: %.1f ms\n",
                mb, obsolete, box->length(), static_cast<long long>(liveBytes), compactSeconds * 1e3,
                copySeconds * 1e3);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Keep freed memory in the process, as a long-running program's allocator
    // does, so that repeated openings measure the store rather than page faults.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    Options o;
    QStringList args = app.arguments().mid(1);
    QTemporaryDir temp;
    o.dir = temp.path();
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == "--records" && !args.isEmpty())
            o.records = args.takeFirst().toInt();
        else if (a == "--icon-bytes" && !args.isEmpty())
            o.iconBytes = args.takeFirst().toInt();
        else if (a == "--obsolete" && !args.isEmpty())
            o.obsolete = args.takeFirst().toInt();
        else
            o.dir = a;
    }
    std::printf("store bench in %s: %d records, icons of %d bytes (Base64 in the record)\n", qPrintable(o.dir),
                o.records, o.iconBytes);
    benchOpen(o);
    benchPuts(o);
    benchCompaction(o);
    return 0;
}
