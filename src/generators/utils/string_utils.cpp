/*
 * Cuts a key or name at its separators and joins the pieces again in another letter case. Three of
 * the conversions go through segments and capitalize, so an empty piece can make them throw;
 * snakeCase walks the characters itself and has no such failure.
 */
#include "generators/utils/string_utils.h"

#include "base/errors.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// Splits at every '.', '_' or '-', keeping empty segments.
QStringList segments(const QString &text) {
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' || c == u'_' || c == u'-') {
            parts.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    // The tail is added even when empty, so "a_" gives "a" and "", and empty text still gives one
    // segment, which keeps first() in camelCase valid.
    parts.append(text.mid(start));
    return parts;
}

// Upper-cases the first UTF-16 unit and keeps the rest; an empty segment has
// no first character, which is the range error callers rely on.
QString capitalize(const QString &segment) {
    if (segment.isEmpty()) throw RangeError(u"Invalid value: Valid value range is empty: 0"_s);
    return segment.left(1).toUpper() + segment.mid(1);
}

QString capitalizeAll(const QString &text, const QString &glue) {
    QStringList parts = segments(text);
    for (QString &part : parts) part = capitalize(part);
    return parts.join(glue);
}

} // namespace

QString StringUtils::camelCase(const QString &text) {
    const QStringList parts = segments(text);
    // This segment skips capitalize, so a leading separator is accepted: "_id" becomes "Id",
    // whereas generateClassName throws on it.
    QString result = parts.first().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) result += capitalize(parts[i]);
    return result;
}

QString StringUtils::snakeCase(const QString &text) {
    QString result;
    result.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c >= u'A' && c <= u'Z') {
            result += u'_';
            result += c.toLower();
        } else {
            result += c;
        }
    }
    // "UserID" is "_user_i_d" here; one leading underscore goes, even if the input brought it.
    if (result.startsWith(u'_')) result.remove(0, 1);
    return result.toLower();
}

QString StringUtils::generateClassName(const QString &text) { return capitalizeAll(text, QString()); }

QString StringUtils::formatFieldLabel(const QString &text) { return capitalizeAll(text, u" "_s); }
