#pragma once

#include "store/box_file.h"
#include "store/frame_encoder.h"
#include "store/layout_registry.h"
#include "store/store_key.h"
#include "store/store_value.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

struct ParseOutcome;

// One change of a box's content, sent at the moment the in-memory index
// changes (before the disk write ends) and again for each key restored when
// a failed write is rolled back.
struct BoxEvent {
    StoreKey key;
    StoreValue value; // the new value; null for a deletion
    bool deleted = false;
};

// What an opening did about damage in the box file: the frames that could
// not be read were left out, and their bytes kept in a file beside it.
struct BoxRecovery {
    QString box;                 // the box's name
    std::int64_t lostFrames = 0; // records (frames) that could not be read
    std::int64_t keptFrames = 0; // intact frames kept, obsolete ones included
    std::int64_t setAsideBytes = 0;
    QString setAsidePath;
};

// An open box: all its entries in memory, in key order, backed by one
// append-only file. Reads are immediate. Writes change the index at once
// (so a read right after sees them), are appended to the file in call order
// and complete when the frames are on disk; a failed write is rolled back in
// memory and its error passed to the awaiting caller. Obsolete entries are
// compacted away automatically. Everything runs on the thread that opened it.
//
// Boxes are made and owned by RecordStore; a closed box refuses every
// operation with "Box has already been closed.".
//
// Design notes.
// - Opening is the one step that runs off the main thread (RecordStore hands
//   load() to a worker while the window is built); it touches no Box.
// - The file is mapped read-only, and long texts (Base64 icons) stay in the
//   mapping until used instead of being copied; the mapping lives as long as
//   the last value read from it. That is safe because nobody rewrites mapped
//   bytes: the lock is held for as long as the box is open, and under it the
//   file is only appended to (a failed append is cut back to where it began,
//   which lies past every mapped byte) or replaced as a whole by renaming a
//   new file over it (compaction, salvage), whose old inode the mapping keeps.
//   A program that ignores the lock and shortens the file can still crash us.
// - Damage is salvaged the same way: the bytes of the frames that do not
//   check are first set aside in a file of their own, then the intact frames
//   (also those behind the damage) are copied to a new file that is renamed
//   over the box file. Never truncate the box file in place: values already
//   read point into its mapping, and a cut page would fault when read.
// - Frames are checked and decoded by one thread; a file of hundreds of
//   megabytes opens at several times the speed of reading it into a fresh
//   buffer (bench_store (a)), so threads would not pay for their complexity.
class Box : public QObject {
    Q_OBJECT
public:
    ~Box() override;

    const QString &name() const { return m_name; }
    bool isOpen() const { return m_file != nullptr; }
    std::type_index recordType() const { return m_recordType; }

    int length() const;
    bool containsKey(const StoreKey &key) const;
    // The value under key, or nothing.
    std::optional<StoreValue> get(const StoreKey &key) const;
    std::vector<StoreKey> keys() const;
    std::vector<StoreValue> values() const;

    template <typename R>
    std::shared_ptr<R> getAs(const StoreKey &key) const {
        const auto v = get(key);
        return v ? v->record<R>() : nullptr;
    }
    // The values that are records of type R, in key order.
    template <typename R>
    std::vector<std::shared_ptr<R>> valuesAs() const {
        std::vector<std::shared_ptr<R>> result;
        for (const StoreValue &v : values())
            if (auto r = v.record<R>()) result.push_back(std::move(r));
        return result;
    }

    // Stores value under key. A stored object is bound to this box and key;
    // throws StateError when it is already bound elsewhere, and the encoder's
    // error for an unregistered type; nothing changes then.
    QCoro::Task<void> put(StoreKey key, StoreValue value);
    // Stores value under the next integer key and returns that key.
    QCoro::Task<std::uint32_t> add(StoreValue value);
    // Deletes the entry under key; a missing key writes nothing.
    QCoro::Task<void> remove(StoreKey key);
    // Rewrites the file with the live frames only.
    QCoro::Task<void> compact();
    // Waits for pending writes, then closes the file and deletes the lock file.
    QCoro::Task<void> close();

    // For diagnostics and tests.
    int deletedEntries() const { return m_index.deletedEntries; }
    std::int64_t highestIntKey() const { return m_index.highestIntKey; }
    std::int64_t fileSize() const { return m_writeOffset; }
    const BoxFile::Paths &paths() const { return m_paths; }
    // Set when opening found damage and salvaged the box.
    const std::optional<BoxRecovery> &recovery() const { return m_recovery; }

signals:
    // The box's watch stream.
    void changed(const BoxEvent &event);
    // The box was closed; the store forgets it.
    void closedBox(const QString &name);
    // Internal: the write queue has been emptied.
    void drained();

private:
    friend class RecordStore;

    struct Entry {
        StoreValue value;
        std::int64_t offset = -1;
        std::uint32_t length = 0;
        std::uint64_t seq = 0; // the write that made this entry
    };
    // The entries in key order with the counters that follow them.
    struct Index {
        std::map<StoreKey, Entry> entries;
        std::int64_t highestIntKey = -1;
        int deletedEntries = 0;
        // Puts (or, without an entry, removes) the entry under key; returns the one it replaced.
        std::optional<Entry> apply(const StoreKey &key, std::optional<Entry> entry);
    };
    // What opening reads from disk: the held file and the index of its frames.
    struct Loaded {
        std::unique_ptr<BoxFile> file;
        Index index;
        std::int64_t writeOffset = 0;
        std::optional<BoxRecovery> recovery;
    };

    // All opening steps up to the loaded index, salvaging a damaged file;
    // touches no Box and may run on any thread. Throws and leaves nothing
    // open on failure.
    static Loaded load(const QString &root, const QString &name, const LayoutRegistry &registry);
    // Sets the dropped spans aside, rewrites the file with the kept frames and
    // moves the index's offsets to match.
    static BoxRecovery salvage(BoxFile &file, const QString &name, const ParseOutcome &outcome,
                               const std::vector<BoxFile::Span> &kept, Index &index);
    // Takes over a loaded box and binds its stored objects.
    Box(const QString &name, const LayoutRegistry &registry, std::type_index recordType, Loaded loaded);

    struct PendingFrame {
        StoreKey key;
        std::optional<StoreValue> value;
        std::uint32_t length;
        std::uint64_t seq;
        std::optional<Entry> previous;
    };
    struct Batch {
        QByteArray bytes;
        std::vector<PendingFrame> frames;
        bool done = false;
        std::exception_ptr error;
    };

    void ensureOpen() const;
    // Applies one entry change to the index, keeping the counters and bindings.
    void apply(const StoreKey &key, std::optional<Entry> entry);
    std::shared_ptr<Batch> stage(const StoreKey &key, std::optional<StoreValue> value);
    QCoro::Task<void> commit(std::shared_ptr<Batch> batch);
    void drain();
    void writeBatch(Batch &batch);
    void rollBack(Batch &batch);
    bool shouldCompact() const;
    void compactNow();

    QString m_name;
    const LayoutRegistry &m_registry;
    std::type_index m_recordType;
    BoxFile::Paths m_paths;
    std::unique_ptr<BoxFile> m_file;
    FrameEncoder m_encoder;
    Index m_index;
    std::deque<std::shared_ptr<Batch>> m_queue;
    bool m_writing = false;
    std::int64_t m_writeOffset = 0;
    std::uint64_t m_seq = 0;
    std::optional<BoxRecovery> m_recovery;
};
