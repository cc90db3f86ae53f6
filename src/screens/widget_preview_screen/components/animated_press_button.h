#pragma once

#include "screens/widget_preview_screen/components/press_scale_button.h"

#include <QColor>

namespace Gallery {

// A filled button with a coloured shadow that shrinks to 95 % while held.
class AnimatedPressButton : public PressScaleButton {
    Q_OBJECT
public:
    AnimatedPressButton(const QString &label, const QString &icon, const QColor &color, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintFace(QPainter &painter) override;

private:
    QString m_icon;
    QColor m_color;
};

} // namespace Gallery
