#pragma once

#include <QByteArray>
#include <QString>

// Decodes a byte stream that arrives in pieces as UTF-8. A character whose
// bytes are split across two pieces is kept back until the rest arrives;
// malformed bytes (a stray continuation byte, an overlong form, a surrogate,
// a value past U+10FFFF) throw FormatException, as does a character still
// incomplete when the stream ends.
class Utf8StreamDecoder {
public:
    QString decode(const QByteArray &bytes);
    void finish();

private:
    QByteArray m_pending;
    qint64 m_offset = 0; // stream offset of the first byte of m_pending
};
