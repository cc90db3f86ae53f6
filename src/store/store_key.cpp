/*
 * Checks keys when they are built and defines their order, so that listings put integers before
 * texts. The text limit counts UTF-8 bytes, not characters: 127 two-byte letters fit, 128 make 256
 * bytes and throw.
 */
#include "store/store_key.h"

#include "base/errors.h"
#include "store/store_format.h"

StoreKey::StoreKey(const QString &text) : m_value(text) {
    if (static_cast<std::size_t>(text.toUtf8().size()) > store_format::kMaxTextKeyBytes)
        throw RangeError(QStringLiteral("Keys must not be longer than 255 bytes in UTF-8."));
}

StoreKey StoreKey::fromInteger(std::int64_t value) {
    // Tested before the narrowing cast, which would turn 4294967296 into 0.
    if (value < 0 || value > 0xFFFFFFFFLL)
        throw RangeError(QStringLiteral("Integer keys must be between 0 and 4294967295, got %1.").arg(value));
    return StoreKey(static_cast<std::uint32_t>(value));
}

QString StoreKey::toString() const { return isInt() ? QString::number(toInt()) : toText(); }

std::strong_ordering operator<=>(const StoreKey &a, const StoreKey &b) {
    // Integer 10 therefore sorts before text "9".
    if (a.isInt() != b.isInt()) return a.isInt() ? std::strong_ordering::less : std::strong_ordering::greater;
    if (a.isInt()) return a.toInt() <=> b.toInt();
    // QString compares UTF-16 code units, which is the order the format asks for.
    const int c = QString::compare(a.toText(), b.toText(), Qt::CaseSensitive);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}
