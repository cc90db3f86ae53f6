#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <variant>

// A key of a box: an unsigned 32-bit integer or a text of at most 255 UTF-8
// bytes. Keys order all integers (ascending) before all texts (by UTF-16 code
// units), which is the order of every listing of a box.
class StoreKey {
public:
    StoreKey(std::uint32_t value) : m_value(value) {}
    // Throws RangeError when the text is longer than 255 bytes in UTF-8.
    StoreKey(const QString &text);
    StoreKey(const char *text) : StoreKey(QString::fromUtf8(text)) {}
    // Throws RangeError outside 0 .. 4294967295.
    static StoreKey fromInteger(std::int64_t value);

    bool isInt() const { return std::holds_alternative<std::uint32_t>(m_value); }
    bool isText() const { return !isInt(); }
    std::uint32_t toInt() const { return std::get<std::uint32_t>(m_value); }
    const QString &toText() const { return std::get<QString>(m_value); }
    // Decimal digits for an integer key, the text itself otherwise.
    QString toString() const;

    friend bool operator==(const StoreKey &a, const StoreKey &b) { return a.m_value == b.m_value; }
    friend std::strong_ordering operator<=>(const StoreKey &a, const StoreKey &b);

private:
    std::variant<std::uint32_t, QString> m_value;
};
