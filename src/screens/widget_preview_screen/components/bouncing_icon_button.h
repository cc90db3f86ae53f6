#pragma once

#include "screens/widget_preview_screen/components/press_scale_button.h"

#include <QColor>

namespace Gallery {

// A tinted circle with a glyph that shrinks to 80 % while held.
class BouncingIconButton : public PressScaleButton {
    Q_OBJECT
public:
    BouncingIconButton(const QString &icon, const QColor &color, int size, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintFace(QPainter &painter) override;

private:
    QString m_icon;
    QColor m_color;
    int m_size;
};

} // namespace Gallery
