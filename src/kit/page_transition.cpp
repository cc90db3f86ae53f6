/*
 * Covers an area with a picture of its old look, redrawn at an opacity that an animation lowers
 * from 1 to 0, after which the overlay deletes itself.
 */
#include "kit/page_transition.h"

#include <QPainter>

// The grab happens during construction, so the overlay must be created before the area changes.
PageTransition::PageTransition(QWidget *area) : QWidget(area), m_snapshot(area->grab()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(area->rect());
    m_animation.setStartValue(1.0);
    m_animation.setEndValue(0.0);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toDouble();
        update();
    });
    connect(&m_animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
}

void PageTransition::start(int durationMs) {
    m_animation.setDuration(durationMs);
    raise();
    show();
    m_animation.start();
}

void PageTransition::finish() {
    // Going to the last frame first sets the opacity to 0, so the overlay is already invisible
    // while its deletion is pending.
    m_animation.setCurrentTime(m_animation.duration());
    m_animation.stop();
    deleteLater();
}

void PageTransition::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setOpacity(m_opacity);
    p.drawPixmap(0, 0, m_snapshot);
}
