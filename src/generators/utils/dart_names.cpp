/*
 * Turns JSON keys into Dart member names, class names and labels. A StringUtils rule proposes a
 * name, and identifier() accepts it or passes it to mended(). Where the rule throws RangeError,
 * nameOf() returns nothing and the key itself is used, mended for an identifier and unchanged for
 * a label. CodeGenerator::validateModelName() uses the same word lists and form test, so changing
 * them also changes which model names are accepted.
 */
#include "generators/utils/dart_names.h"

#include "base/errors.h"
#include "generators/utils/string_utils.h"

#include <QList>
#include <optional>
#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isIdentifierPart(char32_t c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_' || c == '$'; }

template <std::size_t N>
bool contains(const std::array<QStringView, N> &words, QStringView name) {
    return std::find(words.begin(), words.end(), name) != words.end();
}

constexpr std::array<QStringView, 36> reserved = {
    u"assert", u"await", u"break", u"case",    u"catch", u"class",   u"const",   u"continue", u"default",
    u"do",     u"else",  u"enum",  u"extends", u"false", u"final",   u"finally", u"for",      u"Function",
    u"if",     u"in",    u"is",    u"new",     u"null",  u"rethrow", u"return",  u"super",    u"switch",
    u"this",   u"throw", u"true",  u"try",     u"var",   u"void",    u"while",   u"with",     u"yield",
};

constexpr std::array<QStringView, 23> builtIn = {
    u"abstract", u"as",       u"covariant", u"deferred",   u"dynamic", u"export",    u"extension", u"external",
    u"factory",  u"Function", u"get",       u"implements", u"import",  u"interface", u"late",      u"library",
    u"mixin",    u"operator", u"part",      u"required",   u"set",     u"static",    u"typedef",
};

} // namespace

bool DartNames::hasIdentifierForm(QStringView name) {
    if (name.isEmpty() || isAsciiDigit(name.front().unicode())) return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return isIdentifierPart(c.unicode()); });
}

bool DartNames::isReserved(QStringView name) { return contains(reserved, name); }

bool DartNames::isBuiltIn(QStringView name) { return contains(builtIn, name); }

QString DartNames::identifier(const QString &name) {
    if (hasIdentifierForm(name) && !isReserved(name)) return name;
    return mended(name);
}

QString DartNames::mended(const QString &name) {
    QString result;
    // Going through UCS-4 makes a character stored as a surrogate pair become one '_' instead of
    // two.
    for (char32_t c : QStringView(name).toUcs4()) result += isIdentifierPart(c) ? QChar(c) : u'_';
    // An empty result becomes a single '$'. The emptiness test must come first, as front() needs a
    // character.
    if (result.isEmpty() || !(isAsciiLetter(result.front().unicode()) || result.front() == u'$')) result.prepend(u'$');
    // The appended '_' is enough, since no word in the reserved list ends with one.
    if (isReserved(result)) result += u'_';
    return result;
}

QString DartNames::stringContent(const QString &text) {
    // Text that needs no escape is returned without building a second string.
    const auto needsEscape = [](QChar c) { return c == u'\\' || c == u'\'' || c == u'$' || c.unicode() < 0x20; };
    if (std::none_of(text.begin(), text.end(), needsEscape)) return text;
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += u"\\\\"_s;
            break;
        case u'\'':
            out += u"\\'"_s;
            break;
        case u'$':
            out += u"\\$"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        case u'\t':
            out += u"\\t"_s;
            break;
        default:
            // The remaining control characters are written as \x with exactly two hex digits, as
            // Dart requires, so U+0007 becomes \x07.
            if (c.unicode() < 0x20)
                out += u"\\x"_s + QString::number(c.unicode(), 16).rightJustified(2, u'0');
            else
                out += c;
        }
    }
    return out;
}

namespace {

// The name `rule` gives the key, or nothing where the rule cannot name it:
// capitalising an empty segment is the rules' range error.
std::optional<QString> nameOf(QString (*rule)(const QString &), const QString &jsonKey) {
    // Only RangeError means that the rule has no name for the key; any other exception passes
    // through to the caller.
    try {
        return rule(jsonKey);
    } catch (const RangeError &) {
        return std::nullopt;
    }
}

} // namespace

QString DartNames::memberName(const QString &jsonKey) {
    const std::optional<QString> name = nameOf(&StringUtils::camelCase, jsonKey);
    // The fallback calls mended() directly because identifier() would accept __v as it stands and
    // return a private name; mended() gives $__v.
    return name ? identifier(*name) : mended(jsonKey);
}

QString DartNames::className(const QString &jsonKey) {
    const std::optional<QString> name = nameOf(&StringUtils::generateClassName, jsonKey);
    return name ? identifier(*name) : mended(jsonKey);
}

QString DartNames::label(const QString &jsonKey) {
    // A label is display text, so the raw key serves as fallback without mending. labelText()
    // escapes it afterwards for use in a literal.
    return nameOf(&StringUtils::formatFieldLabel, jsonKey).value_or(jsonKey);
}

QString DartNames::labelText(const QString &jsonKey) { return stringContent(label(jsonKey)); }
