/*
 * Holds the theme mode, reads it from the preferences at construction and writes it back on each
 * setMode(), which toggleTheme() also goes through.
 */
#include "providers/theme_provider.h"

#include "platform/preferences_store.h"

ThemeModeNotifier::ThemeModeNotifier(PreferencesStore *preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences) {
    // A missing store, missing value or unknown text leaves the mode at System.
    const QString stored = m_preferences ? m_preferences->value(preferenceKey).value_or(QString()) : QString();
    if (stored == u"light")
        m_mode = ThemeMode::Light;
    else if (stored == u"dark")
        m_mode = ThemeMode::Dark;
}

void ThemeModeNotifier::toggleTheme(bool showingDark) { setMode(showingDark ? ThemeMode::Light : ThemeMode::Dark); }

void ThemeModeNotifier::setMode(ThemeMode mode) {
    m_mode = mode;
    if (m_preferences) {
        // System is stored as the absence of the key, which the constructor reads back as System.
        if (mode == ThemeMode::System)
            m_preferences->remove(preferenceKey);
        else
            m_preferences->setValue(preferenceKey,
                                    mode == ThemeMode::Dark ? QStringLiteral("dark") : QStringLiteral("light"));
    }
    emit modeChanged(m_mode);
}
