#pragma once

#include "theme/theme_colors.h"

#include <QWidget>

class QPainter;

// Pendrel's logo: a rounded square in the brand colours with a rocket glyph.
class AppLogo : public QWidget {
    Q_OBJECT
public:
    explicit AppLogo(int size, QWidget *parent = nullptr);

    // Draws the logo filling rect; the application icon is drawn by it too.
    static void paint(QPainter &painter, const QRectF &rect, const ThemeColors &colors);

protected:
    void paintEvent(QPaintEvent *event) override;
};
