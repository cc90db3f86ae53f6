/*
 * Stores the pairs in a list and looks keys up by linear search. The constructor and
 * fromProcessEnvironment() both add through set(), so a repeated key keeps its first position and
 * takes its last value. The text and process environment forms are built from that list on each
 * call.
 */
#include "environment_managers/text_map.h"

#include "base/secret_mask.h"

#include <algorithm>

extern char **environ;

TextMap::TextMap(std::initializer_list<Entry> entries) {
    for (const Entry &entry : entries) set(entry.first, entry.second);
}

TextMap TextMap::fromProcessEnvironment() {
    // QProcessEnvironment sorts its keys; environ keeps the order the process was given.
    TextMap map;
    for (char **entry = environ; entry && *entry; ++entry) {
        const QString text = QString::fromLocal8Bit(*entry);
        const qsizetype equals = text.indexOf(u'=');
        // Skips an entry without '=' (-1) or with an empty name (0). The first '=' splits, so
        // A=b=c gives key A and value b=c.
        if (equals <= 0) continue;
        map.set(text.left(equals), text.mid(equals + 1));
    }
    return map;
}

void TextMap::set(const QString &key, const QString &value) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.first == key; });
    if (it != m_entries.end())
        it->second = value;
    else
        m_entries.append({key, value});
}

std::optional<QString> TextMap::value(const QString &key) const {
    for (const Entry &entry : m_entries)
        if (entry.first == key) return entry.second;
    return std::nullopt;
}

QString TextMap::toText() const {
    QStringList parts;
    parts.reserve(m_entries.size());
    for (const Entry &entry : m_entries) parts.append(entry.first + QStringLiteral(": ") + entry.second);
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

QString TextMap::toMaskedText() const {
    // Masking works on a copy, so this map keeps the real values for toProcessEnvironment().
    TextMap shown = *this;
    for (Entry &entry : shown.m_entries) entry.second = SecretMask::value(entry.first, entry.second);
    return shown.toText();
}

QProcessEnvironment TextMap::toProcessEnvironment() const {
    QProcessEnvironment environment;
    for (const Entry &entry : m_entries) environment.insert(entry.first, entry.second);
    return environment;
}
