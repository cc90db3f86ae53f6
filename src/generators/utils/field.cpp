/*
 * Renders a field and its schema as one line of diagnostic text; the two functions call each
 * other, so nested objects print inside their parents, an absent schema prints as null and an
 * empty one as {}.
 */
#include "generators/utils/field.h"

using namespace Qt::Literals::StringLiterals;

namespace {
QString flagText(bool value) { return value ? u"true"_s : u"false"_s; }
} // namespace

QString Field::toString() const {
    return u"Field(type: "_s + type + u", fields: "_s + (fields ? schemaToString(*fields) : u"null"_s) +
           u", itemType: "_s + itemType.value_or(u"null"_s) + u", isNullable: "_s + flagText(isNullable) +
           u", isList: "_s + flagText(isList) + u")"_s;
}

QString schemaToString(const Schema &schema) {
    QString text = u"{"_s;
    for (std::size_t i = 0; i < schema.size(); ++i) {
        if (i > 0) text += u", "_s;
        text += schema[i].first + u": "_s + schema[i].second.toString();
    }
    return text + u"}"_s;
}
