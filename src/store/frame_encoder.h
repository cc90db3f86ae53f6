#pragma once

#include "store/layout_registry.h"
#include "store/store_key.h"
#include "store/store_value.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

// Encodes frames (see store_format.h) into one growing buffer, so that a
// batch of frames becomes a single append. Records are written through their
// registered layouts: every field, in index order.
class FrameEncoder {
public:
    explicit FrameEncoder(const LayoutRegistry &registry);

    // Appends one frame; a missing value makes a deletion frame. Returns the
    // frame's length. Throws (and leaves the buffer as before) when a value
    // has no registered layout, nests deeper than the decoder reads, or a key
    // or length does not fit the format.
    std::uint32_t addFrame(const StoreKey &key, const std::optional<StoreValue> &value);

    const char *data() const { return m_buffer.data(); }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_buffer.size(); }
    void clear() { m_size = 0; }

    // A standalone encoding of one frame, for tests and tools.
    static QByteArray encodeFrame(const LayoutRegistry &registry, const StoreKey &key,
                                  const std::optional<StoreValue> &value);

private:
    void reserve(std::size_t extra);
    char *claim(std::size_t n);
    void writeByte(std::uint8_t b) { *claim(1) = static_cast<char>(b); }
    void writeUint32(std::uint32_t v);
    void writeDouble(double v);
    void writeText(const QString &text);
    // A uint32 length, then the bytes.
    void writeSizedBytes(QByteArrayView bytes);
    void writeCount(std::size_t n);
    void writeKey(const StoreKey &key);
    void writeValue(const StoreValue &value);
    void writeRecord(const Record &record);

    const LayoutRegistry &m_registry;
    QByteArray m_buffer;
    std::size_t m_size = 0;
    int m_depth = 0; // of the value being written (NestingGuard)
};
