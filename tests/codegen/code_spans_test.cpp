/*
 * Checks how a line of Dart code is split into coloured spans, which blank lines are shown, and
 * which colours go with the kinds. One helper turns spans into readable "text:kind" entries for a
 * table of examples. The other glues the spans together again, so that random lines can prove no
 * character is lost, repeated or moved.
 */
#include "generators/code_spans.h"

#include <QRandomGenerator>
#include <QString>
#include <gtest/gtest.h>

namespace {

using Kind = CodeSpans::Kind;

// "text:kind" for every non-space span of a line.
QStringList coloured(const QString &line) {
    QStringList out;
    for (const auto &span : CodeSpans::lineSpans(line)) {
        const QString text = line.mid(span.start, span.length);
        if (text.trimmed().isEmpty()) continue;
        // Indexed by the numeric value of the kind, so the names must stay in the order in which
        // Kind declares its values.
        static const char *names[] = {"plain", "comment", "keyword", "type", "string", "number", "operator"};
        out << text.trimmed() + ":" + names[int(span.kind)];
    }
    return out;
}

QString joined(const QString &line) {
    QString text;
    qsizetype at = 0;
    for (const auto &span : CodeSpans::lineSpans(line)) {
        // Each span has to start where the one before it ended. A gap or an overlap is reported
        // here, even if the joined text happened to look right.
        EXPECT_EQ(span.start, at);
        text += line.mid(span.start, span.length);
        at += span.length;
    }
    return text;
}

} // namespace

TEST(CodeSpansTest, ColoursByTheFirstMatchingRule) {
    struct Case {
        QString line;
        QStringList expected;
    };
    // Neighbouring characters of one kind come back as a single span, as in "),". An exponent is
    // not read as part of a number: 1.5e-3 becomes "1.5e" plain, "-" operator and "3" number. A
    // quote that is never closed stays plain instead of colouring the rest of the line.
    const std::vector<Case> cases = {
        {"import 'package:flutter/material.dart';",
         {"import:keyword", "'package:flutter/material.dart':string", ";:operator"}},
        {"  @override", {"@override:type"}},
        {"   // a comment with 'quotes' and class", {"// a comment with 'quotes' and class:comment"}},
        {"const SizedBox(height: 16),",
         {"const:keyword", "SizedBox:type", "(:operator", "height:plain", "::operator", "16:number", "),:operator"}},
        {"void x", {"void:keyword", "x:plain"}}, // keyword beats type
        {"final n = 0x1F + 1.5e-3 + .5;",
         {"final:keyword", "n:plain", "=:operator", "0x1F:number", "+:operator", "1.5e:plain", "-:operator", "3:number",
          "+:operator", ".5:number", ";:operator"}},
        {"Theme.of(context).x", {"Theme.of:type", "(:operator", "context:plain", "):operator", ".x:plain"}},
        {"a => b", {"a:plain", "=>:operator", "b:plain"}}, // "=" and ">" are tokens of their own
        {"\"say \\\"hi\\\"\" + 'x", {"\"say \\\"hi\\\"\":string", "+:operator", "'x:plain"}},
        {"X", {"X:plain"}}, // one letter is no class name
    };
    for (const Case &c : cases) EXPECT_EQ(coloured(c.line), c.expected) << c.line.toStdString();
}

TEST(CodeSpansTest, LeadingAndTrailingBlankLinesAreNotShownInnerOnesAre) {
    // Of the lines in this text, the two blank ones in front and those behind the brace go, while
    // the empty one inside the class stays, which leaves three.
    const auto lines = CodeSpans::shownLines(u"\n  \nclass A {\n\n}\n \n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], u"class A {");
    EXPECT_EQ(lines[1], u"");
    EXPECT_EQ(lines[2], u"}");
    EXPECT_TRUE(CodeSpans::shownLines(u"\n \n").isEmpty());
}

TEST(CodeSpansTest, SpansJoinedGiveBackEveryLine) {
    // Indexing picks single UTF-16 units, and the emoji takes two, so lines can also contain half
    // of a surrogate pair.
    const QString alphabet = QStringLiteral("ab Z_9.@$ \t\"'\\/+-=<>(){}[],;:!?&|^~*x0é😀");
    // The fixed seed gives the same lines on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int n = 0; n < 3000; ++n) {
        QString line;
        // Yields 0 to 39, so empty lines are covered as well.
        const int length = random.bounded(40);
        for (int i = 0; i < length; ++i) line += alphabet[random.bounded(alphabet.size())];
        EXPECT_EQ(joined(line), line) << line.toStdString();
    }
}

TEST(CodeSpansTest, ColoursAreTheCodeViewPalette) {
    EXPECT_EQ(CodeSpans::color(Kind::Comment), 0xFF6A9955u);
    EXPECT_EQ(CodeSpans::color(Kind::Keyword), 0xFF569CD6u);
    EXPECT_EQ(CodeSpans::color(Kind::Plain), 0xFFFFFFFFu);
}
