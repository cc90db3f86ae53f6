#pragma once

#include <QString>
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
};
