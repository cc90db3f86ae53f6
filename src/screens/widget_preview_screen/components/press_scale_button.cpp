/*
 * Draws a button from a cached picture of its resting look and shrinks that picture while the
 * button is held. Press and release signals set the animator's target, scale() turns its value
 * into a factor, and paintEvent() draws m_face under it. A resize or a look-changing event drops
 * m_face, and the next paint rebuilds it through the subclass's paintFace().
 */
#include "screens/widget_preview_screen/components/press_scale_button.h"

#include "kit/progress_animator.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QEvent>
#include <QPainter>

namespace Gallery {

PressScaleButton::PressScaleButton(double pressedScale, QWidget *parent)
    : QAbstractButton(parent), m_animator(new ProgressAnimator(this, GalleryStyle::pressMs, GalleryStyle::easeInOut())),
      m_pressedScale(pressedScale) {
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::pressed, m_animator, [this] { m_animator->animateTo(1.0); });
    connect(this, &QAbstractButton::released, m_animator, [this] { m_animator->animateTo(0.0); });
}

double PressScaleButton::progress() const { return m_animator->value(); }

// Linear between 1 and m_pressedScale: with 0.9, a half-way value of 0.5 gives 1 - 0.1 * 0.5 =
// 0.95.
double PressScaleButton::scale() const { return 1.0 - (1.0 - m_pressedScale) * m_animator->value(); }

void PressScaleButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const qreal dpr = p.device()->devicePixelRatioF();
    // A null face means it was dropped; a different ratio means the widget moved to another
    // screen, where the old pixels would look blurred.
    if (m_face.isNull() || m_face.devicePixelRatio() != dpr) {
        m_face = QPixmap((QSizeF(size()) * dpr).toSize());
        m_face.setDevicePixelRatio(dpr);
        m_face.fill(Qt::transparent);
        QPainter face(&m_face);
        face.setRenderHint(QPainter::Antialiasing);
        paintFace(face);
    }
    if (scale() == 1.0) {
        p.drawPixmap(0, 0, m_face);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling works about the origin, so the centre is moved there and back to make the button
    // shrink evenly on all sides.
    const QPointF centre = QRectF(rect()).center();
    p.translate(centre);
    p.scale(scale(), scale());
    p.translate(-centre);
    p.drawPixmap(0, 0, m_face);
}

void PressScaleButton::resizeEvent(QResizeEvent *event) {
    m_face = QPixmap();
    QAbstractButton::resizeEvent(event);
}

void PressScaleButton::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::FontChange || event->type() == QEvent::ParentChange)
        m_face = QPixmap();
    QAbstractButton::changeEvent(event);
}

} // namespace Gallery
