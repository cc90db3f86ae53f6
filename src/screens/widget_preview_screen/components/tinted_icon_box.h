#pragma once

#include <QColor>
#include <QWidget>

namespace Gallery {

// A glyph in its colour on a 10 % tint of that colour, with padding, in a
// rounded box or (radius < 0) a circle.
class TintedIconBox : public QWidget {
    Q_OBJECT
public:
    TintedIconBox(const QString &icon, int iconSize, const QColor &color, int padding, int radius,
                  QWidget *parent = nullptr);
    // The colour follows the preview theme's primary colour.
    static TintedIconBox *primary(const QString &icon, int iconSize, int padding, int radius,
                                  QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    int m_iconSize;
    QColor m_color; // invalid: the theme's primary
    int m_radius;
};

} // namespace Gallery
