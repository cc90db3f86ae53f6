/*
 * Wraps one QSettings object and writes each change out at once.
 */
#include "platform/qsettings_preferences_store.h"

QSettingsPreferencesStore::QSettingsPreferencesStore()
    : m_settings(QStringLiteral("Pendrel"), QStringLiteral("Pendrel")) {}

std::optional<QString> QSettingsPreferencesStore::value(const QString &key) const {
    const QVariant v = m_settings.value(key);
    // An invalid QVariant means the key is missing; a stored empty text still comes back as a
    // value.
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

void QSettingsPreferencesStore::setValue(const QString &key, const QString &value) {
    m_settings.setValue(key, value);
    // Without sync(), QSettings would write the change at some later time.
    m_settings.sync();
}

void QSettingsPreferencesStore::remove(const QString &key) {
    m_settings.remove(key);
    m_settings.sync();
}
