#pragma once

#include "store/record_layout.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>

// How one member type maps onto a stored field. Specialised below for the
// member kinds the records use; a model adds its own for other kinds.
template <typename M, typename = void>
struct FieldCodec;

template <>
struct FieldCodec<QString> {
    static StoreValue write(const QString &v) { return v; }
    static QString read(const RecordFields &f, int i) { return f.text(i); }
};

template <>
struct FieldCodec<Utf8Text> {
    static StoreValue write(const Utf8Text &v) { return v; }
    static Utf8Text read(const RecordFields &f, int i) { return f.utf8Text(i); }
};

template <>
struct FieldCodec<std::optional<QString>> {
    static StoreValue write(const std::optional<QString> &v) { return v ? StoreValue(*v) : StoreValue(); }
    static std::optional<QString> read(const RecordFields &f, int i) { return f.optionalText(i); }
};

template <>
struct FieldCodec<bool> {
    static StoreValue write(bool v) { return v; }
    static bool read(const RecordFields &f, int i) { return f.flag(i); }
};

template <>
struct FieldCodec<QStringList> {
    static StoreValue write(const QStringList &v) { return v; }
    static QStringList read(const RecordFields &f, int i) { return f.textList(i); }
};

// An optional plain record value kept inside another record.
template <typename R>
struct FieldCodec<std::optional<R>, std::enable_if_t<std::is_base_of_v<Record, R>>> {
    static StoreValue write(const std::optional<R> &v) {
        return v ? StoreValue(std::make_shared<R>(*v)) : StoreValue();
    }
    static std::optional<R> read(const RecordFields &f, int i) {
        const RecordPtr r = f.record(i);
        if (!r) return std::nullopt;
        if (const auto typed = std::dynamic_pointer_cast<R>(r)) return *typed;
        f.fail(i, typeid(R).name());
    }
};

// One field of a table layout: its name and how to move it between a T and the store.
template <typename T>
struct LayoutField {
    const char *name;
    std::function<StoreValue(const T &)> write;
    std::function<void(T &, const RecordFields &, int)> read;
};

template <typename T, typename M>
LayoutField<T> field(const char *name, M T::*member) {
    return {name, [member](const T &r) { return FieldCodec<M>::write(r.*member); },
            [member](T &r, const RecordFields &f, int i) { r.*member = FieldCodec<M>::read(f, i); }};
}

// A field whose stored value is read by its own rule of RecordFields rather
// than the one of its member type (for example a flag that must be present).
template <typename T, typename M>
LayoutField<T> field(const char *name, M T::*member, M (RecordFields::*read)(int) const) {
    return {name, [member](const T &r) { return FieldCodec<M>::write(r.*member); },
            [member, read](T &r, const RecordFields &f, int i) { r.*member = (f.*read)(i); }};
}

// A layout given as a table of fields; a field's index is its position.
// T must be default-constructible by this template (a friend where the
// default constructor is private).
template <typename T>
class TableLayout : public RecordLayout {
public:
    TableLayout(QString typeName, std::vector<LayoutField<T>> fields)
        : m_typeName(std::move(typeName)), m_fields(std::move(fields)) {}

    QString typeName() const override { return m_typeName; }
    QStringList fieldNames() const override {
        QStringList names;
        for (const auto &f : m_fields) names.append(QString::fromUtf8(f.name));
        return names;
    }
    bool isExactType(const Record &record) const override { return typeid(record) == typeid(T); }
    bool isInstance(const Record &record) const override { return dynamic_cast<const T *>(&record) != nullptr; }
    std::vector<StoreValue> write(const Record &record) const override {
        const T &typed = dynamic_cast<const T &>(record);
        std::vector<StoreValue> values;
        values.reserve(m_fields.size());
        for (const auto &f : m_fields) values.push_back(f.write(typed));
        return values;
    }
    RecordPtr read(const RecordFields &fields) const override {
        std::shared_ptr<T> record(new T());
        for (std::size_t i = 0; i < m_fields.size(); ++i) m_fields[i].read(*record, fields, static_cast<int>(i));
        return record;
    }

private:
    QString m_typeName;
    std::vector<LayoutField<T>> m_fields;
};
