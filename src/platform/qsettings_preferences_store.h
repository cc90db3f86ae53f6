#pragma once

#include "platform/preferences_store.h"

#include <QSettings>

// Preferences kept by QSettings under the organisation and application names.
class QSettingsPreferencesStore : public PreferencesStore {
public:
    QSettingsPreferencesStore();
    std::optional<QString> value(const QString &key) const override;
    void setValue(const QString &key, const QString &value) override;
    void remove(const QString &key) override;

private:
    mutable QSettings m_settings;
};
