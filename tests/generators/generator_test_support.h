#pragma once

#include "generators/utils/field.h"
#include "generators/utils/json_schema_parser.h"

#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

inline Schema schemaOf(const char *json) { return JsonSchemaParser::parse(JsonSchemaParser::decode(json)); }

// True when `line` is one whole line of `text`.
inline bool hasLine(const QString &text, const QString &line) { return text.split(u'\n').contains(line); }

// The lines of `text` from the first line equal to `from` up to, not including,
// the first later line equal to `to`.
inline QStringList linesBetween(const QString &text, const QString &from, const QString &to) {
    const QStringList lines = text.split(u'\n');
    const qsizetype start = lines.indexOf(from);
    if (start < 0) return {};
    const qsizetype end = lines.indexOf(to, start + 1);
    return lines.mid(start + 1, end < 0 ? -1 : end - start - 1);
}
