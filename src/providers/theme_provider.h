#pragma once

#include <QObject>

enum class ThemeMode { System, Light, Dark };

// The theme mode of the running program. It lives in memory only, so every
// start follows the system's appearance again.
class ThemeModeNotifier : public QObject {
    Q_OBJECT
public:
    explicit ThemeModeNotifier(QObject *parent = nullptr) : QObject(parent) {}

    ThemeMode mode() const { return m_mode; }
    // light becomes dark; dark and system both become light.
    void toggleTheme();

signals:
    void modeChanged(ThemeMode mode);

private:
    ThemeMode m_mode = ThemeMode::System;
};
