#include "screens/widget_preview_screen/components/press_scale_button.h"

#include "kit/progress_animator.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QPainter>

namespace Gallery {

PressScaleButton::PressScaleButton(double pressedScale, QWidget *parent)
    : QAbstractButton(parent),
      m_animator(new ProgressAnimator(this, GalleryStyle::pressMs, GalleryStyle::easeInOut())),
      m_pressedScale(pressedScale) {
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::pressed, m_animator, [this] { m_animator->animateTo(1.0); });
    connect(this, &QAbstractButton::released, m_animator, [this] { m_animator->animateTo(0.0); });
}

double PressScaleButton::progress() const { return m_animator->value(); }

double PressScaleButton::scale() const { return 1.0 - (1.0 - m_pressedScale) * m_animator->value(); }

void PressScaleButton::applyScale(QPainter &painter) const {
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(scale(), scale());
    painter.translate(-centre);
}

} // namespace Gallery
