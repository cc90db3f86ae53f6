/*
 * Holds the values of one stored record by field index and hands them out in the type a layout
 * asks for. The typed accessors read through at(), where an absent index and a stored null look
 * the same, and pass a value of the wrong kind to fail(), which throws. For anyListAsTexts(),
 * textOf() turns each element into text, calling itself for nested lists and maps.
 */
#include "store/record_fields.h"

#include "base/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// One shared null lets at() return a reference even for an index that was never set.
const StoreValue kNullValue;

// As Dart prints a double: the shortest text that reads back the same, with
// ".0" on whole numbers and exponents only for very large or small ones.
QString doubleText(double d) {
    if (std::isnan(d)) return QStringLiteral("NaN");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero is handled before the range test below, which would count it as very small and print it
    // with an exponent.
    if (d == 0) return std::signbit(d) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    // 1e20 is written out in full and 0.000001 stays fixed, while 1e21 becomes "1e+21" and
    // 0.0000001 becomes "1e-7". These bounds also keep fixed text far shorter than the buffer, so
    // the error code of to_chars is not checked.
    const bool scientific = std::fabs(d) >= 1e21 || std::fabs(d) < 1e-6;
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, d,
                                   scientific ? std::chars_format::scientific : std::chars_format::fixed)
                         .ptr;
    std::string text(buffer, end);
    if (scientific) {
        // "1.5e-07" is written "1.5e-7".
        const std::size_t e = text.find('e');
        // Skips the letter and the sign, which to_chars writes for positive exponents too. The
        // loop leaves at least one digit.
        std::size_t digits = e + 2;
        while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
    } else if (text.find('.') == std::string::npos) {
        // Keeps a whole double apart from an integer: 3.0 comes out of to_chars as "3" and ends as
        // "3.0".
        text += ".0";
    }
    return QString::fromStdString(text);
}

template <typename List, typename Each>
QString listText(const List &list, Each each) {
    QStringList parts;
    for (const auto &element : list) parts.append(each(element));
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

// The text of one list element; nothing for a record.
std::optional<QString> textOf(const StoreValue &value) {
    struct Visitor {
        std::optional<QString> operator()(std::monostate) const { return QStringLiteral("null"); }
        std::optional<QString> operator()(std::int64_t v) const { return QString::number(v); }
        std::optional<QString> operator()(double v) const { return doubleText(v); }
        std::optional<QString> operator()(bool v) const { return v ? QStringLiteral("true") : QStringLiteral("false"); }
        // Texts go in without quotes or escapes, so a nested list holding the single text "a, b"
        // prints as [a, b], just like a list of two.
        std::optional<QString> operator()(const Utf8Text &v) const { return v.toString(); }
        std::optional<QString> operator()(const QByteArray &v) const {
            // char may be signed; without the cast the byte 0xff would print as -1 instead of 255.
            return listText(v, [](char b) { return QString::number(static_cast<unsigned char>(b)); });
        }
        std::optional<QString> operator()(const std::vector<std::int64_t> &v) const {
            return listText(v, [](std::int64_t n) { return QString::number(n); });
        }
        std::optional<QString> operator()(const std::vector<double> &v) const { return listText(v, doubleText); }
        std::optional<QString> operator()(const std::vector<bool> &v) const {
            return listText(v, [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); });
        }
        std::optional<QString> operator()(const QStringList &v) const {
            return listText(v, [](const QString &t) { return t; });
        }
        std::optional<QString> operator()(const StoreList &v) const {
            QStringList parts;
            for (const StoreValue &element : v) {
                const auto text = textOf(element);
                // One record at any depth leaves the whole outer value without a text, not just
                // this element.
                if (!text) return std::nullopt;
                parts.append(*text);
            }
            return u'[' + parts.join(QStringLiteral(", ")) + u']';
        }
        std::optional<QString> operator()(const StoreMap &v) const {
            QStringList parts;
            for (const auto &[key, element] : v) {
                const auto k = textOf(key);
                const auto e = textOf(element);
                if (!k || !e) return std::nullopt;
                parts.append(*k + QStringLiteral(": ") + *e);
            }
            return u'{' + parts.join(QStringLiteral(", ")) + u'}';
        }
        std::optional<QString> operator()(const RecordPtr &) const { return std::nullopt; }
    };
    return std::visit(Visitor{}, value.variant());
}

} // namespace

void RecordFields::set(int index, StoreValue value) {
    const auto i = static_cast<std::size_t>(index);
    // Fields may arrive in any order: setting index 5 first makes six slots, the five before it
    // null until set. Growing moves the values, so references obtained from at() earlier must not
    // be used after a set(). A repeated index replaces the earlier value.
    if (i >= m_values.size()) m_values.resize(i + 1);
    m_values[i] = std::move(value);
}

const StoreValue &RecordFields::at(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // A negative index turns into a huge unsigned one and so reads as null too.
    return i < m_values.size() ? m_values[i] : kNullValue;
}

void RecordFields::fail(int index, const char *expected) const {
    // The three texts are filled in by one arg() call, so a percent sign in the type name is not
    // taken for a placeholder. The kind named as found is that of the whole field, even when a
    // single list element was at fault.
    throw TypeError(QStringLiteral("Field %1 of %2: expected %3, found %4.")
                        .arg(index)
                        .arg(m_typeName, QString::fromUtf8(expected), QString::fromUtf8(kindName(at(index).kind()))));
}

QString RecordFields::text(int index) const { return utf8Text(index).toString(); }

Utf8Text RecordFields::utf8Text(int index) const {
    // A null or missing field holds no Utf8Text and so fails here, unlike in optionalText().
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
    // A record stored without this field reads as false, but another kind, such as the integer 1,
    // still throws.
    if (v.isNull()) return false;
    if (const bool *b = v.get<bool>()) return *b;
    fail(index, "bool");
}

bool RecordFields::requiredFlag(int index) const {
    if (const bool *b = at(index).get<bool>()) return *b;
    fail(index, "bool");
}

QStringList RecordFields::anyListAsTexts(int index) const {
    const StoreValue &v = at(index);
    // Null is not among these kinds, so a missing field throws instead of reading as an empty
    // list.
    static const StoreValue::Kind kLists[] = {StoreValue::Kind::Bytes,      StoreValue::Kind::IntList,
                                              StoreValue::Kind::DoubleList, StoreValue::Kind::FlagList,
                                              StoreValue::Kind::TextList,   StoreValue::Kind::List};
    if (std::find(std::begin(kLists), std::end(kLists), v.kind()) == std::end(kLists)) fail(index, "List");
    if (const QStringList *texts = v.get<QStringList>()) return *texts;
    QStringList result;
    // Elements of typed lists are wrapped as single values so that textOf() formats them all: 2
    // from an integer list gives "2", from a double list "2.0".
    auto add = [&](const StoreValue &element) {
        const auto text = textOf(element);
        if (!text) fail(index, "List of values with a text form");
        result.append(*text);
    };
    if (const StoreList *list = v.get<StoreList>())
        for (const StoreValue &element : *list) add(element);
    else if (const QByteArray *bytes = v.get<QByteArray>())
        for (const char b : *bytes) add(StoreValue(static_cast<std::int64_t>(static_cast<unsigned char>(b))));
    else if (const auto *ints = v.get<std::vector<std::int64_t>>())
        for (const std::int64_t n : *ints) add(StoreValue(n));
    else if (const auto *doubles = v.get<std::vector<double>>())
        for (const double d : *doubles) add(StoreValue(d));
    else if (const auto *flags = v.get<std::vector<bool>>())
        for (const bool f : *flags) add(StoreValue(f));
    return result;
}

QStringList RecordFields::textList(int index) const {
    const StoreValue &v = at(index);
    if (const QStringList *list = v.get<QStringList>()) return *list;
    // Another writer may store the same texts as a list of any values; an empty
    // list of any element type is an empty list of texts as well.
    QStringList result;
    if (const StoreList *list = v.get<StoreList>()) {
        // A single element that is not a text, null included, rejects the whole list; nothing is
        // converted here as in anyListAsTexts().
        for (const StoreValue &element : *list) {
            const Utf8Text *s = element.get<Utf8Text>();
            if (!s) fail(index, "List<String>");
            result.append(s->toString());
        }
        return result;
    }
    // With no elements there is nothing of the wrong type, so an empty integer list passes, while
    // one holding 1 throws.
    const bool emptyTyped = (v.get<std::vector<std::int64_t>>() && v.get<std::vector<std::int64_t>>()->empty()) ||
                            (v.get<std::vector<double>>() && v.get<std::vector<double>>()->empty()) ||
                            (v.get<std::vector<bool>>() && v.get<std::vector<bool>>()->empty()) ||
                            (v.get<QByteArray>() && v.get<QByteArray>()->isEmpty());
    if (emptyTyped) return result;
    fail(index, "List<String>");
}

// The reference points into this object's own values, so it must not outlive the object or a later
// set().
const StoreMap &RecordFields::map(int index) const {
    if (const StoreMap *m = at(index).get<StoreMap>()) return *m;
    fail(index, "Map");
}

RecordPtr RecordFields::record(int index) const {
    const StoreValue &v = at(index);
    // Callers have to test the result, since null stands for a missing field as well as a stored
    // null.
    if (v.isNull()) return nullptr;
    if (const RecordPtr *r = v.get<RecordPtr>()) return *r;
    fail(index, "record");
}
