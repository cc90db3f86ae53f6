/*
 * Splits generated Dart text into lines and each line into coloured spans. lineSpans() cuts a line
 * into tokens, classify() gives each token a kind, and push() appends it or merges it with the
 * span before. Each line is treated by itself, with no state carried over from the previous one.
 * Spans hold offsets into the line, not text, so they have meaning only together with the line
 * they came from.
 */
#include "generators/code_spans.h"

#include <QSet>
#include <QString>

namespace {

using Kind = CodeSpans::Kind;

// The set is built on the first call and reused, as in the two functions below. Lookups are
// case-sensitive and match a whole token.
const QSet<QString> &keywords() {
    static const QSet<QString> set = {
        "class",    "extends", "implements", "with",    "void",  "var",      "final",   "const",  "static",
        "if",       "else",    "for",        "while",   "do",    "switch",   "case",    "break",  "continue",
        "return",   "try",     "catch",      "finally", "throw", "rethrow",  "import",  "export", "library",
        "part",     "of",      "as",         "show",    "hide",  "async",    "await",   "yield",  "sync",
        "abstract", "factory", "operator",   "get",     "set",   "required", "late",    "true",   "false",
        "null",     "in",      "is",         "new",     "super", "this",     "override"};
    return set;
}

const QSet<QString> &typeNames() {
    static const QSet<QString> set = {"int",
                                      "double",
                                      "String",
                                      "bool",
                                      "List",
                                      "Map",
                                      "Set",
                                      "Future",
                                      "Stream",
                                      "void",
                                      "Object",
                                      "dynamic",
                                      "Widget",
                                      "BuildContext",
                                      "State",
                                      "StatefulWidget",
                                      "StatelessWidget",
                                      "Color",
                                      "TextStyle",
                                      "EdgeInsets",
                                      "Padding",
                                      "Container",
                                      "Column",
                                      "Row",
                                      "Text",
                                      "Icon",
                                      "TextSpan"};
    return set;
}

// lineSpans() cuts at single characters, so => arrives as = and then >. Each is found here alone,
// and push() joins them into one operator span.
const QSet<QString> &operators() {
    static const QSet<QString> set = {"+",  "-",  "*",  "/",  "=",  ">",   "<",  "!",  "&",  "|",  "^",
                                      "~",  "?",  ":",  "+=", "-=", "*=",  "/=", ">=", "<=", "==", "!=",
                                      "&&", "||", "??", "->", "=>", "...", "..", ",",  ";"};
    return set;
}

bool isBracket(QChar c) {
    return c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'{' || c == u'}' || c == u'<' || c == u'>';
}

// A character that is a token of its own: a bracket or a one-character operator.
bool isSingleCharToken(QChar c) {
    // The dot is left out on purpose of the split: 3.14 stays one token and can be recognised as a
    // number, and Icons.add stays one token that is coloured by its first letter.
    static const QString singles = QStringLiteral("+-*/=><!&|^~?:,;()[]{}");
    return singles.contains(c);
}

// An empty view is not a number, which is how isNumber() rejects a missing exponent. The limit of
// 128 is needed because isDigit() also accepts the decimal digits of other scripts.
bool allDigits(QStringView s, bool hex) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c.isDigit() && c.unicode() < 128) && !(hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))))
            return false;
    return true;
}

// Integer, decimal or hexadecimal, with an optional sign and exponent.
bool isNumber(QStringView t) {
    if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) t = t.mid(1);
    // Hexadecimal has to be settled before the exponent search, because e is also a hex digit:
    // 0x1E would otherwise be cut at its E.
    if (t.size() > 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) return allDigits(t.mid(2), true);
    // indexOf() gives -1 for a letter that is absent, so the maximum is the one that is present.
    // If both occur, the earlier one stays in the mantissa and fails the digit test there.
    const qsizetype e = std::max(t.indexOf(u'e'), t.indexOf(u'E'));
    QStringView mantissa = e < 0 ? t : t.left(e);
    if (e >= 0) {
        QStringView exponent = t.mid(e + 1);
        if (!exponent.isEmpty() && (exponent[0] == u'+' || exponent[0] == u'-')) exponent = exponent.mid(1);
        if (!allDigits(exponent, false)) return false;
    }
    const qsizetype dot = mantissa.indexOf(u'.');
    if (dot < 0) return allDigits(mantissa, false);
    const QStringView whole = mantissa.left(dot), fraction = mantissa.mid(dot + 1);
    // One side of the dot may be empty, so .5 and 5. are numbers, but a dot alone is not. In 1.2.3
    // the fraction is 2.3, which fails the digit test.
    if (whole.isEmpty() && fraction.isEmpty()) return false;
    return (whole.isEmpty() || allDigits(whole, false)) && (fraction.isEmpty() || allDigits(fraction, false));
}

// The order of the tests decides: void is in both word sets and comes out as a keyword. Words are
// tested before the upper-case rule, which needs two characters, so a type parameter such as T
// stays plain.
Kind classify(QStringView token) {
    const QString text = token.toString();
    if (keywords().contains(text)) return Kind::Keyword;
    if (typeNames().contains(text)) return Kind::Type;
    if (token.size() >= 2 && token[0].isUpper()) return Kind::Type;
    if (token.startsWith(u'@')) return Kind::Type;
    if ((token.startsWith(u'"') && token.endsWith(u'"')) || (token.startsWith(u'\'') && token.endsWith(u'\'')))
        return Kind::String;
    if (isNumber(token)) return Kind::Number;
    if (operators().contains(text)) return Kind::Operator;
    if (token.size() == 1 && isBracket(token[0])) return Kind::Operator;
    return Kind::Plain;
}

// Merging needs both the same kind and direct contact. With = at 5 and > at 6, the second call
// only lengthens the first span to start 5, length 2. Callers push from left to right, since only
// the last span is compared.
void push(std::vector<CodeSpans::Span> &spans, qsizetype start, qsizetype length, Kind kind) {
    if (length == 0) return;
    if (!spans.empty() && spans.back().kind == kind && spans.back().start + spans.back().length == start) {
        spans.back().length += length;
        return;
    }
    spans.push_back({start, length, kind});
}

bool isBlank(QStringView line) { return line.trimmed().isEmpty(); }

} // namespace

QList<QStringView> CodeSpans::shownLines(QStringView code) {
    QList<QStringView> lines = code.split(u'\n');
    // The shown range is [first, last). If all lines are blank, first reaches last and the result
    // is empty. The returned views point into the caller's text, which must outlive them.
    qsizetype first = 0, last = lines.size();
    while (first < last && isBlank(lines[first])) ++first;
    while (last > first && isBlank(lines[last - 1])) --last;
    return lines.mid(first, last - first);
}

std::vector<CodeSpans::Span> CodeSpans::lineSpans(QStringView line) {
    std::vector<Span> spans;
    qsizetype indent = 0;
    while (indent < line.size() && line[indent].isSpace()) ++indent;
    // An empty line yields no spans, because push() drops zero lengths; a line of white space
    // yields one plain span.
    push(spans, 0, indent, Kind::Plain);
    if (indent == line.size()) return spans;
    if (line.mid(indent).startsWith(u"//")) {
        push(spans, indent, line.size() - indent, Kind::Comment);
        return spans;
    }
    // Tokens: quoted strings (to their unescaped closing quote or the line's
    // end), single-character operators and brackets, spaces and tabs, and
    // runs of anything else.
    qsizetype tokenStart = indent;
    bool inString = false;
    QChar quote;
    // Emits the text from tokenStart up to end and starts the next token there. An empty range
    // emits nothing, so callers need not check whether a token is open.
    auto endToken = [&](qsizetype end) {
        if (end > tokenStart)
            push(spans, tokenStart, end - tokenStart, classify(line.mid(tokenStart, end - tokenStart)));
        tokenStart = end;
    };
    for (qsizetype i = indent; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inString) {
            // The look back at i - 1 stays in range because an opening quote has already been
            // passed. The closing quote must equal the opening one, so the apostrophe in "it's"
            // does not end the string.
            if (c == quote && line[i - 1] != u'\\') {
                endToken(i + 1);
                inString = false;
            }
        } else if (c == u'"' || c == u'\'') {
            endToken(i);
            quote = c;
            inString = true;
        } else if (isSingleCharToken(c) || c == u' ' || c == u'\t') {
            // The first call closes the run before this character, the second emits the character
            // itself. For a+b at i = 1 they emit a and +, and b is left for the call after the
            // loop.
            endToken(i);
            endToken(i + 1);
        }
    }
    // Emits whatever is still open at the end of the line, be it a word or a string without its
    // closing quote; without this the spans would not cover the line.
    endToken(line.size());
    return spans;
}

std::uint32_t CodeSpans::color(Kind kind) {
    switch (kind) {
    case Kind::Comment:
        return 0xFF6A9955;
    case Kind::Keyword:
        return 0xFF569CD6;
    case Kind::Type:
        return 0xFF4EC9B0;
    case Kind::String:
        return 0xFFCE9178;
    case Kind::Number:
        return 0xFFB5CEA8;
    case Kind::Operator:
        return 0xFFD4D4D4;
    case Kind::Plain:
        break;
    }
    return 0xFFFFFFFF;
}
