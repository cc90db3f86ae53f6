/*
 * Keeps preferences in a public map that a test can fill or inspect directly; setting a key again
 * replaces its value.
 */
#pragma once

#include "platform/preferences_store.h"

#include <QMap>

// An in-memory preferences store.
class MemoryPreferencesStore : public PreferencesStore {
public:
    std::optional<QString> value(const QString &key) const override;
    void setValue(const QString &key, const QString &value) override { entries.insert(key, value); }
    void remove(const QString &key) override { entries.remove(key); }

    QMap<QString, QString> entries;
};
