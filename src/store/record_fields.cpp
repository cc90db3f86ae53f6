#include "store/record_fields.h"

#include "base/errors.h"

namespace {
const StoreValue kNullValue;
}

void RecordFields::set(int index, StoreValue value) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= m_values.size()) m_values.resize(i + 1);
    m_values[i] = std::move(value);
}

const StoreValue &RecordFields::at(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return i < m_values.size() ? m_values[i] : kNullValue;
}

void RecordFields::fail(int index, const char *expected) const {
    throw TypeError(QStringLiteral("Field %1 of %2: expected %3, found %4.")
                        .arg(index)
                        .arg(m_typeName, QString::fromUtf8(expected), QString::fromUtf8(kindName(at(index).kind()))));
}

QString RecordFields::text(int index) const { return utf8Text(index).toString(); }

Utf8Text RecordFields::utf8Text(int index) const {
    if (const Utf8Text *s = at(index).get<Utf8Text>()) return *s;
    fail(index, "String");
}

std::optional<QString> RecordFields::optionalText(int index) const {
    const StoreValue &v = at(index);
    if (v.isNull()) return std::nullopt;
    if (const Utf8Text *s = v.get<Utf8Text>()) return s->toString();
    fail(index, "String or null");
}

bool RecordFields::flag(int index) const {
    const StoreValue &v = at(index);
    if (v.isNull()) return false;
    if (const bool *b = v.get<bool>()) return *b;
    fail(index, "bool");
}

QStringList RecordFields::textList(int index) const {
    const StoreValue &v = at(index);
    if (const QStringList *list = v.get<QStringList>()) return *list;
    // Another writer may store the same texts as a list of any values; an empty
    // list of any element type is an empty list of texts as well.
    QStringList result;
    if (const StoreList *list = v.get<StoreList>()) {
        for (const StoreValue &element : *list) {
            const Utf8Text *s = element.get<Utf8Text>();
            if (!s) fail(index, "List<String>");
            result.append(s->toString());
        }
        return result;
    }
    const bool emptyTyped = (v.get<std::vector<std::int64_t>>() && v.get<std::vector<std::int64_t>>()->empty()) ||
                            (v.get<std::vector<double>>() && v.get<std::vector<double>>()->empty()) ||
                            (v.get<std::vector<bool>>() && v.get<std::vector<bool>>()->empty()) ||
                            (v.get<QByteArray>() && v.get<QByteArray>()->isEmpty());
    if (emptyTyped) return result;
    fail(index, "List<String>");
}

const StoreMap &RecordFields::map(int index) const {
    if (const StoreMap *m = at(index).get<StoreMap>()) return *m;
    fail(index, "Map");
}

RecordPtr RecordFields::record(int index) const {
    const StoreValue &v = at(index);
    if (v.isNull()) return nullptr;
    if (const RecordPtr *r = v.get<RecordPtr>()) return *r;
    fail(index, "record");
}
