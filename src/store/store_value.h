#pragma once

#include "store/record.h"
#include "store/utf8_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class StoreValue;
using StoreList = std::vector<StoreValue>;
// A map keeps its entries in iteration order, which is the order they are written in.
using StoreMap = std::vector<std::pair<StoreValue, StoreValue>>;
using RecordPtr = std::shared_ptr<Record>;

// One value as the store encodes it. The alternative held decides the type
// byte: a typed list (integers, doubles, flags, texts, bytes) keeps its own
// code, a StoreList is always a list of any values, a record goes through its
// registered layout.
class StoreValue {
public:
    enum class Kind {
        Null,
        Int,
        Double,
        Flag,
        Text,
        Bytes,
        IntList,
        DoubleList,
        FlagList,
        TextList,
        List,
        Map,
        Record
    };
    using Variant =
        std::variant<std::monostate, std::int64_t, double, bool, Utf8Text, QByteArray, std::vector<std::int64_t>,
                     std::vector<double>, std::vector<bool>, QStringList, StoreList, StoreMap, RecordPtr>;

    StoreValue() = default;
    StoreValue(std::nullptr_t) {}
    StoreValue(int v) : m_value(std::int64_t(v)) {}
    StoreValue(std::int64_t v) : m_value(v) {}
    StoreValue(double v) : m_value(v) {}
    StoreValue(bool v) : m_value(v) {}
    StoreValue(const QString &v) : m_value(Utf8Text(v)) {}
    StoreValue(const char *v) : m_value(Utf8Text(v)) {}
    StoreValue(Utf8Text v) : m_value(std::move(v)) {}
    StoreValue(QByteArray v) : m_value(std::move(v)) {}
    StoreValue(std::vector<std::int64_t> v) : m_value(std::move(v)) {}
    StoreValue(std::vector<double> v) : m_value(std::move(v)) {}
    StoreValue(std::vector<bool> v) : m_value(std::move(v)) {}
    StoreValue(QStringList v) : m_value(std::move(v)) {}
    StoreValue(StoreList v) : m_value(std::move(v)) {}
    StoreValue(StoreMap v) : m_value(std::move(v)) {}
    template <typename R, typename = std::enable_if_t<std::is_base_of_v<Record, R>>>
    StoreValue(std::shared_ptr<R> record) : m_value(RecordPtr(std::move(record))) {}

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    const Variant &variant() const { return m_value; }

    template <typename T>
    const T *get() const {
        return std::get_if<T>(&m_value);
    }
    // The text held, or nothing when the value is no text.
    std::optional<QString> text() const {
        const Utf8Text *t = get<Utf8Text>();
        return t ? std::optional<QString>(t->toString()) : std::nullopt;
    }
    // The record held, cast to R; null when the value is no record of that type.
    template <typename R>
    std::shared_ptr<R> record() const {
        const RecordPtr *p = std::get_if<RecordPtr>(&m_value);
        return p ? std::dynamic_pointer_cast<R>(*p) : nullptr;
    }

    // Structural equality; records compare by identity.
    friend bool operator==(const StoreValue &a, const StoreValue &b) { return a.m_value == b.m_value; }

private:
    Variant m_value;
};

// "null", "int", "text", ... for messages.
const char *kindName(StoreValue::Kind kind);
