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
    // The three mending steps of identifier() applied to any name, valid or
    // not: the result never starts with '_' (__v -> $__v).
    static QString mended(const QString &name);

    // The names of a JSON key. Each takes the naming rule's name for the key
    // (made an identifier where it must be one), or, where the rule cannot
    // name it (an empty segment, from a leading, trailing or doubled
    // separator as in __v, a__b or x_), the key itself (mended, so that no
    // name starts with '_', which Dart keeps private).

    // The member name: camelCase of the key, made an identifier.
    static QString memberName(const QString &jsonKey);
    // The class of a nested object or of object-array elements:
    // generateClassName of the key (_meta -> $_meta).
    static QString className(const QString &jsonKey);
    // The display label: formatFieldLabel of the key (_id -> _id).
    static QString label(const QString &jsonKey);
    // The label as string content.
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
