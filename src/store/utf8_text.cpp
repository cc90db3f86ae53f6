/*
 * Builds texts that share ownership of their bytes; an empty text holds neither owner nor pointer.
 */
#include "store/utf8_text.h"

Utf8Text::Utf8Text(QByteArray utf8) {
    if (utf8.isEmpty()) return;
    auto owned = std::make_shared<const QByteArray>(std::move(utf8));
    // The pointer stays valid because moving the shared pointer leaves the array in place.
    m_data = owned->constData();
    m_size = owned->size();
    m_owner = std::move(owned);
}

Utf8Text Utf8Text::view(std::shared_ptr<const void> owner, const char *data, qsizetype size) {
    Utf8Text text;
    if (size == 0) return text;
    text.m_owner = std::move(owner);
    text.m_data = data;
    text.m_size = size;
    return text;
}
