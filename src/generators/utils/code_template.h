#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>
#include <utility>

// Fills a fixed source text in which placeholders are written %NAME%. The
// text is scanned once, so a value that itself contains a placeholder (a
// route typed by the user, say) is inserted verbatim and never expanded.
class CodeTemplate {
public:
    using Values = std::initializer_list<std::pair<QStringView, QStringView>>;

    static QString fill(QStringView text, Values values);
    // The same, appended to `out` without an intermediate copy.
    static void append(QString &out, QStringView text, Values values);
    // `text` cut at the placeholders `names` (each met once, in this order):
    // names.size() + 1 pieces, between which a caller writes large bodies
    // straight into its output instead of copying them in as values.
    static QStringList sections(const QString &text, std::initializer_list<QStringView> names);
};
