#include "environment_managers/utf8_stream_decoder.h"

#include "base/errors.h"

namespace {

// Sequence length announced by a lead byte, 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The range allowed for the byte after the lead; the later ones are 80..BF.
// The narrowed ranges exclude overlong forms, surrogates and values past U+10FFFF.
bool secondByteValid(unsigned char lead, unsigned char byte) {
    switch (lead) {
    case 0xE0:
        return byte >= 0xA0 && byte <= 0xBF;
    case 0xED:
        return byte >= 0x80 && byte <= 0x9F;
    case 0xF0:
        return byte >= 0x90 && byte <= 0xBF;
    case 0xF4:
        return byte >= 0x80 && byte <= 0x8F;
    default:
        return byte >= 0x80 && byte <= 0xBF;
    }
}

[[noreturn]] void malformed(qint64 offset) {
    throw FormatException(QStringLiteral("Invalid UTF-8 byte sequence at offset %1").arg(offset));
}

} // namespace

QString Utf8StreamDecoder::decode(const QByteArray &bytes) {
    const QByteArray data = m_pending + bytes;
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    const qsizetype size = data.size();
    qsizetype i = 0;
    while (i < size) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = sequenceLength(p[i]);
        if (length == 0) malformed(m_offset + i);
        const qsizetype available = std::min<qsizetype>(length, size - i);
        for (qsizetype k = 1; k < available; ++k) {
            const bool valid = k == 1 ? secondByteValid(p[i], p[i + k]) : (p[i + k] & 0xC0) == 0x80;
            if (!valid) malformed(m_offset + i);
        }
        if (available < length) break; // the rest of this character comes with the next piece
        i += length;
    }
    const QString text = QString::fromUtf8(data.constData(), i);
    m_pending = data.mid(i);
    m_offset += i;
    return text;
}

void Utf8StreamDecoder::finish() {
    if (!m_pending.isEmpty()) malformed(m_offset);
}
