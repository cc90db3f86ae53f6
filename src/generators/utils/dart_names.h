#pragma once

#include <QString>
#include <QStringView>

// Keeps generated Dart valid whatever keys a sample document has. The naming
// rules (StringUtils) give each name; these rules change it only where Dart
// would not accept it, so every name that already works is written unchanged.
class DartNames {
public:
    // The one rule by which every generator turns a derived name into a Dart
    // identifier. A name made of ASCII letters, digits, '_' and '$', not
    // starting with a digit, and not reserved (below) is returned as it is.
    // Any other name is mended:
    //   1. every character other than an ASCII letter, digit, '_' or '$'
    //      becomes '_' (created-at -> created_at);
    //   2. a result that is empty or starts with a digit or '_' gets a
    //      leading '$' (2fa -> $2fa; a leading '_' would make it private);
    //   3. a result that is reserved gets a trailing '_' (class -> class_).
    // The result is always a valid, unreserved identifier, and mending a
    // mended name changes nothing. JSON keys themselves are never changed:
    // the model still reads and writes the original key.
    static QString identifier(const QString &name);

    // The member name of a JSON key: camelCase of it, made an identifier.
    static QString memberName(const QString &jsonKey);

    // The display label of a JSON key (formatFieldLabel) as string content.
    static QString labelText(const QString &jsonKey);

    // Dart's reserved words, plus await and yield (reserved inside the
    // asynchronous and generator bodies the generated code has) and Function
    // (a built-in identifier that cannot name a class).
    static bool isReserved(QStringView name);

    // True for a name the language accepts as an identifier (ASCII letters,
    // digits, '_' and '$', not starting with a digit); reserved words included.
    static bool hasIdentifierForm(QStringView name);

    // Built-in identifiers (abstract, dynamic, get, ...): valid member names,
    // but they cannot name a class.
    static bool isBuiltIn(QStringView name);

    // `text` as the inside of a single-quoted Dart string literal: backslash,
    // quote, '$' and control characters are escaped, so the literal's value is
    // `text` exactly (no interpolation). Other text is returned unchanged.
    static QString stringContent(const QString &text);
};
