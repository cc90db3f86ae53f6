#pragma once

#include "store/layout_registry.h"
#include "store/store_key.h"
#include "store/store_value.h"

#include <QByteArrayView>
#include <cstdint>
#include <memory>

// Reads keys and values from the bytes of one frame, never past its end.
// Throws with the store's decoding messages (see FrameParser). Long text
// values point into the frame's bytes when an owner keeps them alive; short
// ones, and all of them without an owner, are copied. When the bytes being
// read are a copy, textBase is where the owner holds the same bytes: texts
// point there instead of into the copy.
class ValueReader {
public:
    ValueReader(const char *begin, const char *end, const LayoutRegistry &registry,
                std::shared_ptr<const void> owner = nullptr, const char *textBase = nullptr)
        : m_begin(begin), m_pos(reinterpret_cast<const unsigned char *>(begin)),
          m_end(reinterpret_cast<const unsigned char *>(end)), m_registry(registry), m_owner(std::move(owner)),
          m_textBase(textBase ? textBase : begin) {}

    bool atEnd() const { return m_pos == m_end; }
    StoreKey readKey();
    StoreValue readValue();

private:
    // Texts at least this long point into the owner's bytes rather than being copied.
    static constexpr std::size_t kMinViewedText = 512;

    const unsigned char *take(std::size_t n);
    std::uint8_t readByte() { return *take(1); }
    std::uint32_t readUint32();
    double readDouble();
    std::int64_t readInteger();
    QByteArrayView readUtf8(std::size_t n);
    QString readText(std::size_t n) { return QString::fromUtf8(readUtf8(n)); }
    Utf8Text readTextValue(std::size_t n);
    // Checks that count elements of at least minSize bytes each can still follow.
    std::size_t readCount(std::size_t minSize);
    StoreValue readRecord(int typeByte);

    const char *m_begin;
    const unsigned char *m_pos;
    const unsigned char *m_end;
    const LayoutRegistry &m_registry;
    std::shared_ptr<const void> m_owner;
    const char *m_textBase;
    int m_depth = 0; // of the value being read (NestingGuard)
};
