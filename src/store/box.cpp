/*
 * Keeps a box of keys and values in memory and records its changes as frames in a file. load()
 * replays the frames into an Index, salvaging what it can from a damaged file, and the constructor
 * binds stored objects to the box. put(), add() and remove() go through stage(), which changes the
 * index, queues the encoded frame and emits changed, and then commit(), which drains the queue to
 * disk. A failed write is undone by rollBack() and its error rethrown to the caller. m_writing
 * marks a drain in progress; compact() and close() wait for it to end.
 */
#include "store/box.h"

#include "base/console.h"
#include "base/errors.h"
#include "store/frame_parser.h"
#include "store/store_format.h"
#include "store/stored_object.h"
#include "base/next_signal.h"

#include <algorithm>

namespace {

std::shared_ptr<StoredObject> storedObjectOf(const StoreValue &value) { return value.record<StoredObject>(); }

} // namespace

// deletedEntries grows by one whenever an existing key is replaced or deleted, since its old frame
// is then dead weight in the file. The entry that was there is returned so that the caller can
// unbind its object.
std::optional<Box::Entry> Box::Index::apply(const StoreKey &key, std::optional<Entry> entry) {
    const auto it = entries.find(key);
    std::optional<Entry> previous;
    if (it != entries.end()) {
        previous = std::move(it->second);
        ++deletedEntries;
    }
    if (entry) {
        // Only rises, so a deletion does not make add() hand out the same number again while the
        // box is open.
        if (key.isInt()) highestIntKey = std::max<std::int64_t>(highestIntKey, key.toInt());
        if (it != entries.end())
            it->second = std::move(*entry);
        else
            entries.emplace(key, std::move(*entry));
    } else if (it != entries.end()) {
        entries.erase(it);
    }
    return previous;
}

Box::Loaded Box::load(const QString &root, const QString &name, const LayoutRegistry &registry) {
    Loaded loaded;
    loaded.file = BoxFile::open(root, name);
    try {
        const std::shared_ptr<const MappedFile> bytes = loaded.file->mapAll();
        Index &index = loaded.index;
        std::vector<BoxFile::Span> kept;
        const ParseOutcome outcome = FrameParser::parse(
            bytes->data(), bytes->size(), registry,
            [&index, &kept](ParsedFrame &&frame) {
                // Deletion frames are kept too: without them a salvaged file would bring deleted
                // keys back.
                kept.push_back({frame.offset, frame.length});
                std::optional<Entry> entry;
                if (frame.value) entry = Entry{std::move(*frame.value), frame.offset, frame.length, 0};
                index.apply(frame.key, std::move(entry)); // a deletion of a missing key changes nothing
            },
            bytes, loaded.file->descriptor());
        loaded.writeOffset = bytes->size();
        if (outcome.damaged()) {
            printToConsole(QStringLiteral("Recovering corrupted box."));
            loaded.recovery = salvage(*loaded.file, name, outcome, kept, index);
            loaded.writeOffset -= outcome.droppedBytes();
        }
    } catch (...) {
        loaded.file->close();
        throw;
    }
    return loaded;
}

BoxRecovery Box::salvage(BoxFile &file, const QString &name, const ParseOutcome &outcome,
                         const std::vector<BoxFile::Span> &kept, Index &index) {
    std::vector<BoxFile::Span> dropped;
    for (const DroppedSpan &span : outcome.dropped) dropped.push_back({span.offset, span.length});
    // setAside() has to come before replaceWithSpans(), as the dropped spans are offsets into the
    // old file.
    BoxRecovery recovery{name, outcome.lostFrames(), outcome.frameCount, outcome.droppedBytes(),
                         file.setAside(dropped)};
    file.replaceWithSpans(kept);
    // Each entry moves up by the bytes dropped before it.
    std::vector<std::int64_t> droppedBefore{0}; // [i]: the bytes of the first i spans
    // With dropped spans of 20 bytes at 100 and 50 bytes at 300 this becomes 0, 20, 70. An entry
    // at 200 has one span before it and moves to 180; one at 400 has two and moves to 330. The
    // search below relies on the spans being in order of offset.
    for (const DroppedSpan &span : outcome.dropped) droppedBefore.push_back(droppedBefore.back() + span.length);
    for (auto &[key, entry] : index.entries) {
        const auto spansBefore =
            std::lower_bound(outcome.dropped.begin(), outcome.dropped.end(), entry.offset,
                             [](const DroppedSpan &span, std::int64_t at) { return span.offset < at; });
        entry.offset -= droppedBefore[static_cast<std::size_t>(spansBefore - outcome.dropped.begin())];
    }
    return recovery;
}

// m_paths reads loaded.file, which m_file then moves away, so m_paths has to be declared before
// m_file in the class.
Box::Box(const QString &name, const LayoutRegistry &registry, std::type_index recordType, Loaded loaded)
    : m_name(name), m_registry(registry), m_recordType(recordType), m_paths(loaded.file->paths()),
      m_file(std::move(loaded.file)), m_encoder(registry), m_index(std::move(loaded.index)),
      m_writeOffset(loaded.writeOffset), m_recovery(std::move(loaded.recovery)) {
    for (const auto &[key, entry] : m_index.entries)
        if (const auto object = storedObjectOf(entry.value)) object->bind(this, key);
}

Box::~Box() = default;

void Box::ensureOpen() const {
    if (!m_file) throw Exception(QStringLiteral("Box has already been closed."));
}

int Box::length() const { return static_cast<int>(m_index.entries.size()); }

bool Box::containsKey(const StoreKey &key) const { return m_index.entries.count(key) > 0; }

std::optional<StoreValue> Box::get(const StoreKey &key) const {
    ensureOpen();
    const auto it = m_index.entries.find(key);
    if (it == m_index.entries.end()) return std::nullopt;
    return it->second.value;
}

std::vector<StoreKey> Box::keys() const {
    ensureOpen();
    std::vector<StoreKey> result;
    result.reserve(m_index.entries.size());
    for (const auto &[key, entry] : m_index.entries) result.push_back(key);
    return result;
}

std::vector<StoreValue> Box::values() const {
    ensureOpen();
    std::vector<StoreValue> result;
    result.reserve(m_index.entries.size());
    for (const auto &[key, entry] : m_index.entries) result.push_back(entry.value);
    return result;
}

void Box::apply(const StoreKey &key, std::optional<Entry> entry) {
    const std::shared_ptr<StoredObject> current = entry ? storedObjectOf(entry->value) : nullptr;
    const std::optional<Entry> replaced = m_index.apply(key, std::move(entry));
    if (current) current->bind(this, key);
    const std::shared_ptr<StoredObject> previous = replaced ? storedObjectOf(replaced->value) : nullptr;
    // An object saved again under its own key is both previous and current and has to stay bound.
    if (previous && previous != current) previous->unbind();
}

std::shared_ptr<Box::Batch> Box::stage(const StoreKey &key, std::optional<StoreValue> value) {
    ensureOpen();
    // Deleting a key that is not there writes nothing; commit() takes the null batch as done.
    if (!value && !m_index.entries.count(key)) return nullptr;
    if (value) {
        if (const auto object = storedObjectOf(*value); object && object->isInBox()) {
            if (object->box() != this)
                throw StateError(QStringLiteral("The same object cannot be stored in two different boxes."));
            if (*object->key() != key)
                throw StateError(QStringLiteral("The same object cannot be stored under two different keys."));
        }
    }
    m_encoder.clear();
    const std::uint32_t length = m_encoder.addFrame(key, value); // throws before anything changes
    auto batch = std::make_shared<Batch>();
    // A copy, because the next stage() clears the shared encoder while this batch may still be
    // queued.
    batch->bytes = QByteArray(m_encoder.data(), static_cast<qsizetype>(m_encoder.size()));
    const auto it = m_index.entries.find(key);
    std::optional<Entry> previous;
    if (it != m_index.entries.end()) previous = it->second;
    const std::uint64_t seq = ++m_seq;
    // The offset is -1 until writeBatch() knows where the frame landed.
    apply(key, value ? std::optional<Entry>(Entry{*value, -1, length, seq}) : std::nullopt);
    batch->frames.push_back(PendingFrame{key, value, length, seq, std::move(previous)});
    // Queued before the event goes out, so that a write issued by a watcher
    // lands behind this one.
    m_queue.push_back(batch);
    emit changed(BoxEvent{key, value.value_or(StoreValue()), !value.has_value()});
    return batch;
}

QCoro::Task<void> Box::commit(std::shared_ptr<Batch> batch) {
    if (!batch) co_return;
    // A write that a watcher issued from stage()'s signal may already have written this batch,
    // which was queued before it; the queue is then empty here.
    if (!m_writing) drain();
    // Only a write issued while the queue is being written (from a change
    // handler) gets here unfinished; it is written before the queue drains.
    while (!batch->done) co_await nextSignal(this, &Box::drained);
    if (batch->error) std::rethrow_exception(batch->error);
}

QCoro::Task<void> Box::put(StoreKey key, StoreValue value) { co_await commit(stage(key, std::move(value))); }

QCoro::Task<std::uint32_t> Box::add(StoreValue value) {
    ensureOpen();
    // stage() raises highestIntKey at once, so a second add() started before this one finishes
    // gets the next number: after 7 come 8 and then 9.
    const StoreKey key = StoreKey::fromInteger(m_index.highestIntKey + 1);
    co_await commit(stage(key, std::move(value)));
    co_return key.toInt();
}

QCoro::Task<void> Box::remove(StoreKey key) { co_await commit(stage(key, std::nullopt)); }

void Box::drain() {
    m_writing = true;
    while (!m_queue.empty()) {
        const std::shared_ptr<Batch> batch = m_queue.front();
        // Taken off before it is written, so that rollBack() finds only later writes in m_queue.
        m_queue.pop_front();
        writeBatch(*batch);
        batch->done = true;
    }
    // Only with the queue empty, because entries still waiting have no place in the file yet.
    if (m_file && shouldCompact()) {
        try {
            compactNow();
        } catch (const std::exception &error) {
            // The writes themselves are safe on disk; only the tidying failed.
            printToConsole(errorText(error));
        }
    }
    // Cleared before the signal, since those waiting in compact() and close() test it again when
    // they resume.
    m_writing = false;
    emit drained();
}

void Box::writeBatch(Batch &batch) {
    try {
        // On failure m_writeOffset stays as it was, so the next batch goes to the same place.
        m_file->writeDurably(m_writeOffset, batch.bytes.constData(), static_cast<std::size_t>(batch.bytes.size()));
    } catch (...) {
        batch.error = std::current_exception();
        rollBack(batch);
        return;
    }
    std::int64_t offset = m_writeOffset;
    for (const PendingFrame &frame : batch.frames) {
        const auto it = m_index.entries.find(frame.key);
        // A later write of the same key has its own seq and keeps -1 until its own batch is
        // written. From offset 500, frames of 30 and 20 bytes land at 500 and 530, and the next
        // batch starts at 550.
        if (it != m_index.entries.end() && it->second.seq == frame.seq) it->second.offset = offset;
        offset += frame.length;
    }
    m_writeOffset = offset;
}

void Box::rollBack(Batch &batch) {
    for (auto frame = batch.frames.rbegin(); frame != batch.frames.rend(); ++frame) {
        // A later write still queued has changed the same key: it stays, and
        // would restore what this one replaced if it failed as well.
        PendingFrame *later = nullptr;
        for (const auto &queued : m_queue)
            for (PendingFrame &f : queued->frames)
                if (!later && f.key == frame->key) later = &f;
        if (later) {
            later->previous = frame->previous;
            continue;
        }
        const auto it = m_index.entries.find(frame->key);
        const std::shared_ptr<StoredObject> current =
            it != m_index.entries.end() ? storedObjectOf(it->second.value) : nullptr;
        std::shared_ptr<StoredObject> restored;
        if (frame->previous) {
            restored = storedObjectOf(frame->previous->value);
            m_index.entries.insert_or_assign(frame->key, *frame->previous);
            if (restored) restored->bind(this, frame->key);
            // Takes back what Index::apply() counted when the previous entry was replaced.
            --m_index.deletedEntries;
        } else if (it != m_index.entries.end()) {
            m_index.entries.erase(it);
        }
        if (current && current != restored) current->unbind();
        // Watchers were told of the change before it was written, so they now hear what holds
        // again.
        emit changed(BoxEvent{frame->key, frame->previous ? frame->previous->value : StoreValue(), !frame->previous});
    }
}

bool Box::shouldCompact() const {
    if (m_index.deletedEntries <= store_format::kCompactionMinDeleted) return false;
    // An empty box is settled first, which keeps zero from becoming the divisor.
    return m_index.entries.empty() ||
           double(m_index.deletedEntries) / double(m_index.entries.size()) > store_format::kCompactionRatio;
}

QCoro::Task<void> Box::compact() {
    ensureOpen();
    while (m_writing) co_await nextSignal(this, &Box::drained);
    // The box may have been closed during the wait.
    ensureOpen();
    compactNow();
}

void Box::compactNow() {
    if (m_index.deletedEntries == 0) return;
    std::vector<Entry *> live;
    live.reserve(m_index.entries.size());
    for (auto &[key, entry] : m_index.entries) live.push_back(&entry);
    std::sort(live.begin(), live.end(), [](const Entry *a, const Entry *b) { return a->offset < b->offset; });
    std::vector<BoxFile::Span> spans;
    spans.reserve(live.size());
    for (const Entry *entry : live) spans.push_back({entry->offset, entry->length});
    // The offsets below change only once this has succeeded; if it throws, the index keeps the old
    // ones.
    m_file->replaceWithSpans(spans);
    std::int64_t offset = 0;
    // Live frames of 10 bytes at 40 and 25 bytes at 90 end up at 0 and 10, with m_writeOffset at
    // 35.
    for (Entry *entry : live) {
        entry->offset = offset;
        offset += entry->length;
    }
    m_writeOffset = offset;
    m_index.deletedEntries = 0;
}

QCoro::Task<void> Box::close() {
    ensureOpen();
    while (m_writing) co_await nextSignal(this, &Box::drained);
    // Another close() may have finished while this one waited.
    if (!m_file) co_return;
    m_file->close();
    m_file.reset();
    emit closedBox(m_name);
}
