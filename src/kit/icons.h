#pragma once

#include "theme/theme_colors.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// Glyphs of the embedded Material Icons font, by ligature name ("folder",
// "settings", "arrow_forward", ...), drawn as filled outlines. family() and
// font() register the font with the font database on first use, which
// empties Qt's font caches; drawing needs them only for a name missing from
// the font's codepoint list. Every function needs a QGuiApplication.
class Icons {
public:
    static QString family();
    static QFont font(int pixelSize);

    // Draws a glyph centred in rect, sized to the rect's smaller side.
    static void paint(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color);
    static QPixmap pixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio = 1.0);

    // An icon in one fixed colour.
    static QIcon icon(const QString &name, const QColor &color);
    // An icon whose colour is read from the current theme whenever it is
    // drawn, so it follows a theme switch. Disabled icons use the muted role.
    static QIcon icon(const QString &name, ThemeColorRole role);
};
