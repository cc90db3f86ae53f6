#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

// Base64 as Pendrel reads it. Its own records hold the strict form (the
// standard alphabet with its "=" padding); Google's answers are read
// leniently (the standard or the URL-safe alphabet, padding optional).
// Neither form allows spaces or line breaks.
class Base64 {
public:
    enum class Form { Strict, Lenient };

    // The bytes, or nothing when the text is not Base64 of that form.
    static std::optional<QByteArray> decode(QStringView text, Form form);

    // The bytes of a lenient text read as UTF-8. A text that is not Base64,
    // or bytes that are not UTF-8, print "Error decoding base64: " and the
    // reason to the console and give empty text.
    static QString decodeText(QStringView text);
};
