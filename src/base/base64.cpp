/*
 * Decodes Base64 to bytes in a strict or a lenient form, and on top of the lenient one to UTF-8
 * text. decode() reports failure as nullopt, while decodeText() logs it and returns an empty
 * string, which is also its result for empty input.
 */
#include "base/base64.h"

#include "base/console.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

bool isStandardLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/';
}

// Whole groups of four, at most two "=" at the end, standard letters before.
bool isStrict(QStringView text) {
    if (text.size() % 4 != 0) return false;
    // Stops at two, so in "Q===" the third "=" from the end is tested as a letter and fails. Empty
    // text passes.
    qsizetype padding = 0;
    while (padding < 2 && padding < text.size() && text.at(text.size() - 1 - padding) == u'=') ++padding;
    return std::all_of(text.begin(), text.end() - padding, isStandardLetter);
}

} // namespace

std::optional<QByteArray> Base64::decode(QStringView text, Form form) {
    if (form == Form::Strict && !isStrict(text)) return std::nullopt;
    QByteArray ascii = text.toLatin1();
    // Only lenient text can need this: "QUI" becomes "QUI=" and decodes to "AB".
    if (ascii.size() % 4 != 0) ascii.append(4 - ascii.size() % 4, '=');
    for (const auto alphabet : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding}) {
        if (auto decoded = QByteArray::fromBase64Encoding(ascii, alphabet | QByteArray::AbortOnBase64DecodingErrors))
            return std::move(*decoded);
        // Only the lenient form goes on to the alphabet with "-" and "_". Text that mixes "+" with
        // "-" fails in both.
        if (form == Form::Strict) break;
    }
    return std::nullopt;
}

QString Base64::decodeText(QStringView text) {
    const std::optional<QByteArray> bytes = decode(text, Form::Lenient);
    if (!bytes) {
        printToConsole(QStringLiteral("Error decoding base64: the text is not Base64"));
        return {};
    }
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = utf8.decode(*bytes);
    if (utf8.hasError()) {
        printToConsole(QStringLiteral("Error decoding base64: the decoded bytes are not UTF-8"));
        return {};
    }
    return result;
}
