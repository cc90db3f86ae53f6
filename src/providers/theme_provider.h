#pragma once

#include <QObject>

class PreferencesStore;

enum class ThemeMode { System, Light, Dark };

// The theme mode of the running program, kept in the preferences store (when
// given one) under `theme_mode`, so a choice made once holds at the next
// start. Without a stored choice the window follows the system's look. The
// store must outlive the notifier.
class ThemeModeNotifier : public QObject {
    Q_OBJECT
public:
    explicit ThemeModeNotifier(PreferencesStore *preferences = nullptr, QObject *parent = nullptr);

    inline static const QString preferenceKey = QStringLiteral("theme_mode");

    ThemeMode mode() const { return m_mode; }
    // Switches to the look opposite to the one on screen (`showingDark`: in
    // system mode, the system's look), so that every press changes what the
    // user sees: from light to dark and back.
    void toggleTheme(bool showingDark);
    void setMode(ThemeMode mode);

signals:
    void modeChanged(ThemeMode mode);

private:
    PreferencesStore *m_preferences;
    ThemeMode m_mode = ThemeMode::System;
};
