/*
 * Feeds UTF-8 to the stream decoder and checks that characters cut between pieces come out whole,
 * that malformed bytes throw from decode(), and that a character left unfinished throws only from
 * finish().
 */
#include "base/errors.h"
#include "environment_managers/utf8_stream_decoder.h"

#include "tools/qt_printers.h"

#include <gtest/gtest.h>

TEST(Utf8StreamDecoderTest, CharactersSplitAcrossPiecesAreJoined) {
    const QByteArray text = QStringLiteral("a€b😀c").toUtf8();
    // The text is 1 + 3 + 1 + 4 + 1 = 10 bytes, cut at all 11 places, so either piece may be
    // empty.
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        Utf8StreamDecoder decoder;
        QString out = decoder.decode(text.left(cut));
        out += decoder.decode(text.mid(cut));
        EXPECT_NO_THROW(decoder.finish());
        EXPECT_EQ(out, QStringLiteral("a€b😀c")) << cut;
    }
}

TEST(Utf8StreamDecoderTest, MalformedBytesThrow) {
    const char *const malformed[] = {
        "\x80",             // stray continuation byte
        "\xC0\xAF",         // overlong "/"
        "\xE0\x80\xAF",     // overlong, three bytes
        "\xED\xA0\x80",     // UTF-16 surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\xFF",             // never valid
        "\xE2\x28\xA1",     // lead followed by ASCII
    };
    for (const char *bytes : malformed) {
        Utf8StreamDecoder decoder;
        EXPECT_THROW(decoder.decode(QByteArray(bytes)), FormatException) << QByteArray(bytes).toHex().constData();
    }
}

TEST(Utf8StreamDecoderTest, IncompleteCharacterAtTheEndThrowsOnFinish) {
    Utf8StreamDecoder decoder;
    // F0 opens a four-byte character and 9F continues it, so both are held back and only "ab"
    // comes out.
    EXPECT_EQ(decoder.decode(QByteArray("ab\xF0\x9F")), QStringLiteral("ab"));
    EXPECT_THROW(decoder.finish(), FormatException);
}
