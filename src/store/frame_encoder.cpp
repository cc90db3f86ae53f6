/*
 * Turns keys and values into the byte frames of a box file: a length, the key, the value (left out
 * for a deletion) and a checksum over all before it. Frames gather one after another in one
 * growing buffer, of which the first m_size bytes are in use. addFrame drives the work, and
 * writeValue calls itself for nested lists, maps and records. Growing can move the buffer, so a
 * pointer into it holds only until the next write that reserves room.
 */
#include "store/frame_encoder.h"

#include "base/errors.h"
#include "store/crc32.h"
#include "store/nesting_guard.h"
#include "store/store_format.h"

#include <QStringEncoder>
#include <bit>
#include <cstring>

using namespace store_format;

FrameEncoder::FrameEncoder(const LayoutRegistry &registry) : m_registry(registry) {
    m_buffer.resize(kInitialEncodeBuffer);
}

// Doubles the need and rounds up to a power of two, so that many small writes cause few
// reallocations: a need of 5000 bytes gives 16384.
void FrameEncoder::reserve(std::size_t extra) {
    const std::size_t required = m_size + extra;
    if (required <= static_cast<std::size_t>(m_buffer.size())) return;
    m_buffer.resize(static_cast<qsizetype>(std::bit_ceil(required * 2)));
}

char *FrameEncoder::claim(std::size_t n) {
    reserve(n);
    char *p = m_buffer.data() + m_size;
    m_size += n;
    return p;
}

// Lowest byte first whatever the processor's own order: 258 becomes 2, 1, 0, 0.
void FrameEncoder::writeUint32(std::uint32_t v) {
    unsigned char *p = reinterpret_cast<unsigned char *>(claim(4));
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void FrameEncoder::writeDouble(double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    unsigned char *p = reinterpret_cast<unsigned char *>(claim(8));
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// Checks before narrowing, since a count cut to 32 bits would make the frame unreadable.
void FrameEncoder::writeCount(std::size_t n) {
    if (n > 0xFFFFFFFFu) throw RangeError(QStringLiteral("A value is too large for the store."));
    writeUint32(static_cast<std::uint32_t>(n));
}

void FrameEncoder::writeText(const QString &text) {
    // Encode straight into the buffer behind a length field filled in afterwards.
    const std::size_t lengthAt = m_size;
    // UTF-8 needs at most three bytes for each UTF-16 unit (a surrogate pair takes four for two),
    // so the encoder below cannot run past the buffer. "é" reserves 7 bytes and uses 6.
    reserve(4 + 3 * static_cast<std::size_t>(text.size()));
    m_size += 4;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char *begin = m_buffer.data() + m_size;
    char *end = encoder.appendToBuffer(begin, text);
    const std::size_t n = static_cast<std::size_t>(end - begin);
    m_size += n;
    const std::size_t after = m_size;
    // Steps back to put the count into the gap, then forward past the text. The room is already
    // reserved, so nothing moves.
    m_size = lengthAt;
    writeCount(n);
    m_size = after;
}

void FrameEncoder::writeSizedBytes(QByteArrayView bytes) {
    const auto n = static_cast<std::size_t>(bytes.size());
    writeCount(n);
    if (n > 0) std::memcpy(claim(n), bytes.data(), n);
}

void FrameEncoder::writeKey(const StoreKey &key) {
    if (key.isInt()) {
        writeByte(kIntKey);
        writeUint32(key.toInt());
        return;
    }
    const QByteArray utf8 = key.toText().toUtf8();
    writeByte(kTextKey);
    // One byte of length here, unlike the four-byte count before a text value.
    writeByte(static_cast<std::uint8_t>(utf8.size()));
    std::memcpy(claim(static_cast<std::size_t>(utf8.size())), utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Each field is preceded by its index, so two fields give: type, 2, 0, first value, 1, second
// value.
void FrameEncoder::writeRecord(const Record &record) {
    const LayoutRegistry::Match match = m_registry.forRecord(record);
    const std::vector<StoreValue> fields = match.layout->write(record);
    writeByte(static_cast<std::uint8_t>(kFirstRecordType + match.typeId));
    writeByte(static_cast<std::uint8_t>(fields.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        writeByte(static_cast<std::uint8_t>(i));
        writeValue(fields[i]);
    }
}

void FrameEncoder::writeValue(const StoreValue &value) {
    const NestingGuard guard(m_depth);
    std::visit(
        [this](const auto &v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                writeByte(kNull);
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                writeByte(kInt);
                // Integers are stored as doubles and told apart by the type byte alone; they are
                // exact up to 2^53 in size.
                writeDouble(static_cast<double>(v));
            } else if constexpr (std::is_same_v<V, double>) {
                writeByte(kDouble);
                writeDouble(v);
            } else if constexpr (std::is_same_v<V, bool>) {
                writeByte(kFlag);
                writeByte(v ? 1 : 0);
            } else if constexpr (std::is_same_v<V, Utf8Text>) {
                writeByte(kText);
                writeSizedBytes(v.utf8());
            } else if constexpr (std::is_same_v<V, QByteArray>) {
                writeByte(kByteList);
                writeSizedBytes(v);
            } else if constexpr (std::is_same_v<V, std::vector<std::int64_t>> ||
                                 std::is_same_v<V, std::vector<double>>) {
                // The elements carry no type byte of their own, unlike those of a StoreList, so
                // the list's type must tell integers from doubles.
                writeByte(std::is_same_v<V, std::vector<double>> ? kDoubleList : kIntList);
                writeCount(v.size());
                for (const auto x : v) writeDouble(static_cast<double>(x));
            } else if constexpr (std::is_same_v<V, std::vector<bool>>) {
                writeByte(kFlagList);
                writeCount(v.size());
                for (const bool x : v) writeByte(x ? 1 : 0);
            } else if constexpr (std::is_same_v<V, QStringList>) {
                writeByte(kTextList);
                writeCount(static_cast<std::size_t>(v.size()));
                for (const QString &s : v) writeText(s);
            } else if constexpr (std::is_same_v<V, StoreList>) {
                writeByte(kAnyList);
                writeCount(v.size());
                for (const StoreValue &x : v) writeValue(x);
            } else if constexpr (std::is_same_v<V, StoreMap>) {
                writeByte(kMap);
                writeCount(v.size());
                for (const auto &[k, x] : v) {
                    writeValue(k);
                    writeValue(x);
                }
            } else {
                static_assert(std::is_same_v<V, RecordPtr>);
                // An empty record pointer is written exactly like a null value.
                if (!v) {
                    writeByte(kNull);
                } else {
                    writeRecord(*v);
                }
            }
        },
        value.variant());
}

// Returns the length of the whole frame, its length and checksum fields included. With four bytes
// for each of these, deleting an integer key takes 4 + 1 + 4 + 4 = 13.
std::uint32_t FrameEncoder::addFrame(const StoreKey &key, const std::optional<StoreValue> &value) {
    const std::size_t start = m_size;
    try {
        claim(kLengthSize);
        writeKey(key);
        if (value) writeValue(*value);
        const std::size_t length = m_size - start + kChecksumSize;
        if (length > 0xFFFFFFFFu) throw RangeError(QStringLiteral("A value is too large for the store."));
        // Taken only now, as encoding the value may have moved the buffer. The length must be
        // filled in before the checksum, which covers it.
        unsigned char *p = reinterpret_cast<unsigned char *>(m_buffer.data() + start);
        for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(length >> (8 * i));
        writeUint32(crc32Checksum(p, m_size - start));
        return static_cast<std::uint32_t>(length);
    } catch (...) {
        // Drops the half-written frame, so frames added earlier stay intact and the next one
        // starts in its place.
        m_size = start;
        throw;
    }
}

QByteArray FrameEncoder::encodeFrame(const LayoutRegistry &registry, const StoreKey &key,
                                     const std::optional<StoreValue> &value) {
    FrameEncoder encoder(registry);
    encoder.addFrame(key, value);
    // Copies the bytes, since the encoder and its buffer end with this call.
    return QByteArray(encoder.data(), static_cast<qsizetype>(encoder.size()));
}
