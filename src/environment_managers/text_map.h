#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <optional>
#include <utility>

// A map from text to text that keeps insertion order: setting an existing key
// replaces its value in place, a new key goes to the end. Child environments
// and captured signatures are kept this way because their log lines show the
// entries in that order.
class TextMap {
public:
    using Entry = std::pair<QString, QString>;

    TextMap() = default;
    TextMap(std::initializer_list<Entry> entries);

    // The application's own process environment, in the order the process holds it.
    static TextMap fromProcessEnvironment();

    void set(const QString &key, const QString &value);
    std::optional<QString> value(const QString &key) const;
    bool contains(const QString &key) const { return value(key).has_value(); }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QList<Entry> &entries() const { return m_entries; }

    // "{k1: v1, k2: v2}"; an empty map is "{}".
    QString toText() const;
    // toText() with each value passed through SecretMask::value: the form
    // every log line that shows a map uses.
    QString toMaskedText() const;
    QProcessEnvironment toProcessEnvironment() const;

    bool operator==(const TextMap &other) const = default;

private:
    QList<Entry> m_entries;
};
