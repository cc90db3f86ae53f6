#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace Gallery {

// A card whose 2 px border is a diagonal gradient; one child, padding 20.
class GradientBorderCard : public QWidget {
    Q_OBJECT
public:
    GradientBorderCard(const QList<QColor> &gradientColors, QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QColor> m_colors;
};

} // namespace Gallery
