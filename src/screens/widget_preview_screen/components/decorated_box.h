#pragma once

#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace Gallery {

// A box with a fill (a colour, a theme role or a diagonal gradient), an
// optional 1 px border and rounded corners each of its own radius, holding
// its content in a column layout.
class DecoratedBox : public QWidget {
    Q_OBJECT
public:
    explicit DecoratedBox(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setColorRole(QColor GalleryTheme::*role);
    // Top left to bottom right.
    void setDiagonalGradient(const QList<QColor> &colors);
    void setBorder(const QColor &color);
    void setRadius(double radius) { setRadii(radius, radius, radius, radius); }
    void setRadii(double topLeft, double topRight, double bottomRight, double bottomLeft);

    QVBoxLayout *content() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QColor m_color;
    QColor GalleryTheme::*m_role = nullptr;
    QList<QColor> m_gradient;
    QColor m_border;
    double m_radii[4] = {0, 0, 0, 0};
};

} // namespace Gallery
