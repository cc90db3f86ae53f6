/*
 * Decodes type-tagged binary values by moving one cursor, m_pos, through a byte range. Each read
 * goes through take(), which checks the remaining length before it advances, so the helpers above
 * it need no end checks of their own. readValue() reads a type byte and picks the decoder; lists,
 * maps and records call it again for their parts. A throw leaves the cursor where it stopped, with
 * no rewind.
 */
#include "store/value_reader.h"

#include "base/errors.h"
#include "store/nesting_guard.h"
#include "store/record_fields.h"
#include "store/store_format.h"

#include <QByteArrayView>
#include <bit>
#include <cmath>

using namespace store_format;

const unsigned char *ValueReader::take(std::size_t n) {
    if (static_cast<std::size_t>(m_end - m_pos) < n) throw Exception(QStringLiteral("Not enough bytes available."));
    const unsigned char *p = m_pos;
    m_pos += n;
    return p;
}

std::uint32_t ValueReader::readUint32() { return store_format::readUint32(take(4)); }

// The bytes are little-endian: p[7] is shifted in first and ends up highest. 00 00 00 00 00 00 F0
// 3F becomes 0x3FF0000000000000, which is 1.0.
double ValueReader::readDouble() {
    const unsigned char *p = take(8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
    return std::bit_cast<double>(bits);
}

// Integers are stored as doubles, so beyond 2^53 not each one can be represented. The range check
// comes before the cast because casting NaN or an out-of-range double is undefined behaviour;
// -2^63 itself is accepted.
std::int64_t ValueReader::readInteger() {
    const double d = readDouble();
    // 2^63 is the first double beyond the integer range.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        throw Exception(QStringLiteral("Integer value out of range."));
    return static_cast<std::int64_t>(d); // truncates toward zero
}

// The returned view points into the bytes being read and is valid only as long as they are.
QByteArrayView ValueReader::readUtf8(std::size_t n) {
    const char *p = reinterpret_cast<const char *>(take(n));
    const QByteArrayView bytes(p, static_cast<qsizetype>(n));
    if (!bytes.isValidUtf8()) throw FormatException(QStringLiteral("Malformed UTF-8 text."));
    return bytes;
}

// The text's offset from m_begin is carried over to m_textBase, so a text 100 bytes into the range
// is viewed at m_textBase + 100. With an owner, 512 bytes are viewed and 511 are copied.
Utf8Text ValueReader::readTextValue(std::size_t n) {
    const QByteArrayView bytes = readUtf8(n);
    // Short texts are copied: records turn most of them into QStrings at once,
    // and copying from the bytes being read spares touching the owner's pages.
    if (m_owner && n >= kMinViewedText)
        return Utf8Text::view(m_owner, m_textBase + (bytes.data() - m_begin), bytes.size());
    return Utf8Text(bytes.toByteArray());
}

std::size_t ValueReader::readCount(std::size_t minSize) {
    const std::size_t n = readUint32();
    // Dividing the remaining bytes avoids the overflow that n * minSize could have. With 20 bytes
    // left and minSize 8 the limit is 2, so a count of 3 throws before the caller allocates for
    // it.
    if (minSize > 0 && n > static_cast<std::size_t>(m_end - m_pos) / minSize)
        throw Exception(QStringLiteral("Not enough bytes available."));
    return n;
}

StoreKey ValueReader::readKey() {
    const std::uint8_t type = readByte();
    if (type == kIntKey) return StoreKey(readUint32());
    // The length is a single byte, so a text key has at most 255 bytes.
    if (type == kTextKey) return StoreKey(readText(readByte()));
    throw Exception(QStringLiteral("Unsupported key type. Frame might be corrupted."));
}

StoreValue ValueReader::readRecord(int typeByte) {
    const RecordLayout *layout = m_registry.byTypeId(typeByte - kFirstRecordType);
    if (!layout)
        throw Exception(
            QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?").arg(typeByte));
    const int count = readByte();
    RecordFields fields(layout->typeName());
    for (int i = 0; i < count; ++i) {
        // The index precedes its value in the bytes. Reading it in its own statement fixes that
        // order, which the arguments of one call would not.
        const int index = readByte();
        fields.set(index, readValue());
    }
    return StoreValue(layout->read(fields));
}

StoreValue ValueReader::readValue() {
    const NestingGuard guard(m_depth);
    const std::uint8_t type = readByte();
    switch (type) {
    case kNull:
        return StoreValue();
    case kInt:
        return StoreValue(readInteger());
    case kDouble:
        return StoreValue(readDouble());
    case kFlag:
        return StoreValue(readByte() != 0);
    case kText:
        return StoreValue(readTextValue(readUint32()));
    case kByteList: {
        const std::size_t n = readUint32();
        const char *p = reinterpret_cast<const char *>(take(n));
        return StoreValue(QByteArray(p, static_cast<qsizetype>(n)));
    }
    case kIntList: {
        std::vector<std::int64_t> list(readCount(8));
        for (auto &x : list) x = readInteger();
        return StoreValue(std::move(list));
    }
    case kDoubleList: {
        std::vector<double> list(readCount(8));
        for (auto &x : list) x = readDouble();
        return StoreValue(std::move(list));
    }
    case kFlagList: {
        const std::size_t n = readCount(1);
        std::vector<bool> list(n);
        for (std::size_t i = 0; i < n; ++i) list[i] = readByte() != 0;
        return StoreValue(std::move(list));
    }
    case kTextList: {
        // Even an empty text takes its 4-byte length.
        const std::size_t n = readCount(4);
        QStringList list;
        list.reserve(static_cast<qsizetype>(n));
        for (std::size_t i = 0; i < n; ++i) list.append(readText(readUint32()));
        return StoreValue(std::move(list));
    }
    case kAnyList: {
        const std::size_t n = readCount(1);
        StoreList list;
        list.reserve(n);
        for (std::size_t i = 0; i < n; ++i) list.push_back(readValue());
        return StoreValue(std::move(list));
    }
    case kMap: {
        // An entry takes at least two bytes, the type bytes of its key and its value.
        const std::size_t n = readCount(2);
        StoreMap map;
        map.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            // The key is read in its own statement because C++ leaves the evaluation order of call
            // arguments open, and key and value could otherwise be swapped.
            StoreValue key = readValue();
            map.emplace_back(std::move(key), readValue());
        }
        return StoreValue(std::move(map));
    }
    default:
        if (type >= kFirstRecordType) return readRecord(type);
        throw Exception(
            QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?").arg(type));
    }
}
