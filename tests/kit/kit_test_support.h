#pragma once

#include "theme/app_theme.h"
#include "theme/theme_metrics.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTest>

// Applies a look for one test and puts the light look back afterwards, so
// tests never depend on each other's theme.
class ThemeScope {
public:
    explicit ThemeScope(const ThemeData &theme) { AppTheme::apply(app(), theme); }
    ~ThemeScope() { AppTheme::apply(app(), AppTheme::lightTheme()); }
    ThemeScope(const ThemeScope &) = delete;
    ThemeScope &operator=(const ThemeScope &) = delete;

private:
    static QApplication &app() { return *qobject_cast<QApplication *>(QCoreApplication::instance()); }
};

// A grab that failed to paint is one flat colour; a rendered widget has text,
// glyphs and edges, so many distinct colours.
inline int distinctColours(const QImage &image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    return colours.size();
}

// The colour of the most opaque pixel: the ink of a glyph drawn on transparency.
inline QColor inkColour(const QImage &image) {
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best)) best = image.pixel(x, y);
    return QColor::fromRgba(best);
}
