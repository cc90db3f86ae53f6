/*
 * Looks a key up in the map, telling a stored empty value from a missing key.
 */
#include "support/memory_preferences_store.h"

std::optional<QString> MemoryPreferencesStore::value(const QString &key) const {
    if (!entries.contains(key)) return std::nullopt;
    return entries.value(key);
}
