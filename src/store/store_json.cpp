/*
 * Turns JSON into store values and back by walking both recursively. Both outward conversions
 * share convert, which handles plain values itself and passes records and maps with non-text keys
 * to a policy object: Plain refuses them, Described spells them out through the registered
 * layouts. The policy travels down with each nested call, so the same rule holds at every depth.
 */
#include "store/store_json.h"

#include "base/errors.h"

using nlohmann::ordered_json;

namespace {

// The size is passed explicitly because a text may be a view into a larger buffer with no
// terminating zero.
std::string toStdString(const Utf8Text &text) {
    return std::string(text.utf8().data(), static_cast<std::size_t>(text.utf8().size()));
}

bool allKeysAreText(const StoreMap &map) {
    for (const auto &[k, v] : map)
        if (!k.get<Utf8Text>()) return false;
    return true;
}

// The conversion shared by toPlainJson and describe; records and maps with
// other keys are handed to the callbacks.
template <typename Self>
ordered_json convert(const StoreValue &value, const Self &self) {
    // The branch is picked at compile time from the alternative's type. The final else is left for
    // RecordPtr, so an alternative added to the variant needs its own branch above it.
    return std::visit(
        [&](const auto &v) -> ordered_json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, std::int64_t> || std::is_same_v<V, double> ||
                                 std::is_same_v<V, bool>) {
                return v;
            } else if constexpr (std::is_same_v<V, Utf8Text>) {
                return toStdString(v);
            } else if constexpr (std::is_same_v<V, QByteArray>) {
                ordered_json array = ordered_json::array();
                // Without the cast, a byte such as 0xFF would come out as -1 instead of 255 where
                // char is signed.
                for (const char c : v) array.push_back(static_cast<unsigned char>(c));
                return array;
            } else if constexpr (std::is_same_v<V, std::vector<std::int64_t>> ||
                                 std::is_same_v<V, std::vector<double>> || std::is_same_v<V, std::vector<bool>>) {
                ordered_json array = ordered_json::array();
                // Elements of std::vector<bool> are proxy objects; the cast turns them into real
                // bools before they reach the JSON library.
                for (const auto x : v) array.push_back(static_cast<typename V::value_type>(x));
                return array;
            } else if constexpr (std::is_same_v<V, QStringList>) {
                ordered_json array = ordered_json::array();
                for (const QString &s : v) array.push_back(s.toStdString());
                return array;
            } else if constexpr (std::is_same_v<V, StoreList>) {
                ordered_json array = ordered_json::array();
                for (const StoreValue &x : v) array.push_back(convert(x, self));
                return array;
            } else if constexpr (std::is_same_v<V, StoreMap>) {
                // An empty map passes this check and becomes {}, not an empty array of pairs.
                if (!allKeysAreText(v)) return self.otherMap(v);
                ordered_json object = ordered_json::object();
                // If a key occurs twice, the later value wins but keeps the position of the first.
                for (const auto &[k, x] : v) object[toStdString(*k.template get<Utf8Text>())] = convert(x, self);
                return object;
            } else {
                return self.record(v);
            }
        },
        value.variant());
}

// One record or non-text key at any depth aborts the whole conversion, and a null record pointer
// throws as well.
struct Plain {
    ordered_json otherMap(const StoreMap &) const { throw TypeError(QStringLiteral("Expected a map with text keys.")); }
    ordered_json record(const RecordPtr &) const {
        throw TypeError(QStringLiteral("Expected a JSON value, found a record."));
    }
};

struct Described {
    const LayoutRegistry &registry;
    ordered_json otherMap(const StoreMap &map) const {
        ordered_json pairs = ordered_json::array();
        // The explicit array() matters: a bare brace list is taken for an object when its elements
        // are all two-element arrays starting with a text.
        for (const auto &[k, x] : map) pairs.push_back(ordered_json::array({convert(k, *this), convert(x, *this)}));
        return pairs;
    }
    ordered_json record(const RecordPtr &record) const {
        if (!record) return nullptr;
        const LayoutRegistry::Match match = registry.forRecord(*record);
        const QStringList names = match.layout->fieldNames();
        const std::vector<StoreValue> values = match.layout->write(*record);
        ordered_json fields = ordered_json::object();
        // Names and values are paired by index, so a layout's fieldNames and write must follow the
        // same order.
        for (std::size_t i = 0; i < values.size(); ++i)
            fields[names.at(static_cast<qsizetype>(i)).toStdString()] = convert(values[i], *this);
        return ordered_json{{"type", match.layout->typeName().toStdString()}, {"fields", fields}};
    }
};

} // namespace

StoreValue StoreJson::fromJson(const ordered_json &json) {
    switch (json.type()) {
    case ordered_json::value_t::null:
        return StoreValue();
    case ordered_json::value_t::boolean:
        return StoreValue(json.get<bool>());
    case ordered_json::value_t::number_integer:
        return StoreValue(json.get<std::int64_t>());
    // The parser gives non-negative integers this type, so a plain 5 arrives here. Up to
    // 9223372036854775807 the value stays an integer; 9223372036854775808 and above become
    // doubles, which may round.
    case ordered_json::value_t::number_unsigned: {
        const auto u = json.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT64_MAX)) return StoreValue(static_cast<std::int64_t>(u));
        return StoreValue(static_cast<double>(u));
    }
    case ordered_json::value_t::number_float:
        return StoreValue(json.get<double>());
    case ordered_json::value_t::string:
        return StoreValue(QString::fromStdString(json.get<std::string>()));
    case ordered_json::value_t::array: {
        StoreList list;
        for (const auto &x : json) list.push_back(fromJson(x));
        return StoreValue(std::move(list));
    }
    case ordered_json::value_t::object: {
        StoreMap map;
        for (const auto &[k, x] : json.items()) map.emplace_back(StoreValue(QString::fromStdString(k)), fromJson(x));
        return StoreValue(std::move(map));
    }
    // Reached for the library's binary and discarded values, which have no counterpart here.
    default:
        throw TypeError(QStringLiteral("Unsupported JSON value."));
    }
}

ordered_json StoreJson::toPlainJson(const StoreValue &value) { return convert(value, Plain{}); }

ordered_json StoreJson::describe(const StoreValue &value, const LayoutRegistry &registry) {
    return convert(value, Described{registry});
}
