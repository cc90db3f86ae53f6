#pragma once

#include "store/store_value.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The (index, value) pairs read from one stored record, with typed accessors
// that enforce the field kinds of a layout. Unknown indices are kept but never
// asked for; a missing index reads as null. Every accessor throws TypeError
// naming the record type and field when the value has the wrong kind.
class RecordFields {
public:
    explicit RecordFields(QString typeName) : m_typeName(std::move(typeName)) {}

    void set(int index, StoreValue value);
    // The value at index, or null.
    const StoreValue &at(int index) const;

    QString text(int index) const;                        // required text
    Utf8Text utf8Text(int index) const;                   // required text, as stored
    std::optional<QString> optionalText(int index) const; // text or null
    bool flag(int index) const;                           // flag; null reads false
    bool requiredFlag(int index) const;                   // flag; null is an error
    QStringList textList(int index) const;                // required list whose elements are texts
    // A required list of any kind, its elements turned into text as the
    // writer's language prints them: 5, 2.5, 1.0, true, null, [a, b], {k: v}.
    // A record element has no text form and is an error.
    QStringList anyListAsTexts(int index) const;
    const StoreMap &map(int index) const; // required map
    RecordPtr record(int index) const;    // a record or null

    // Throws the TypeError for a field whose value is not what the layout wants.
    [[noreturn]] void fail(int index, const char *expected) const;

private:
    QString m_typeName;
    std::vector<StoreValue> m_values; // by field index
};
