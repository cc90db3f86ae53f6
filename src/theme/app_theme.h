#pragma once

#include "theme/theme_colors.h"

#include <QPalette>
#include <QString>

class QApplication;

// One look: the colour roles, the palette and the generated style sheet.
struct ThemeData {
    ThemeColors colors;
    QPalette palette;
    QString styleSheet;
};

// The light and the dark look, built once on first use.
class AppTheme {
public:
    static const ThemeData &lightTheme();
    static const ThemeData &darkTheme();
    // The look that is currently applied to the application.
    static const ThemeData &current();
    // Also makes the colour emoji font the fallback of the application's font.
    static void apply(QApplication &app, const ThemeData &theme);

    // The colour emoji font (Debian: fonts-noto-color-emoji).
    inline static const QString emojiFontFamily = QStringLiteral("Noto Color Emoji");
};
