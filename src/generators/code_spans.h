#pragma once

#include <QList>
#include <cstdint>
#include <QStringView>
#include <vector>

// The syntax colouring of generated Dart text, shared by the code view of the
// window and the HTML page of `pendrel codegen --html`, so both colour alike.
// Colouring never changes the text: a line's spans, joined, are the line.
class CodeSpans {
public:
    enum class Kind { Plain, Comment, Keyword, Type, String, Number, Operator };

    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
        Kind kind = Kind::Plain;
        friend bool operator==(const Span &, const Span &) = default;
    };

    // The lines that are shown: the text split at line feeds, without the
    // leading and trailing lines that are blank (only white space).
    static QList<QStringView> shownLines(QStringView code);

    // The spans of one line (without its line feed), in order, covering it
    // exactly; adjacent spans of the same kind are merged. Leading white
    // space is plain; a line starting with "//" is one comment after it;
    // every other token is coloured by the first rule it meets: keyword,
    // type name, class name (two or more characters, upper-case first),
    // annotation, quoted string, number, operator or bracket.
    static std::vector<Span> lineSpans(QStringView line);

    // The colour (32-bit ARGB) of a kind on the code background; Plain is the
    // base colour.
    static std::uint32_t color(Kind kind);
    static constexpr std::uint32_t background = 0xFF1E1E1E;
};
