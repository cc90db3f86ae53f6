#include "screens/widget_preview_screen/components/animated_flip_card.h"

#include "kit/press_tracker.h"
#include "kit/progress_animator.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QTransform>
#include <cmath>
#include <numbers>

using namespace GalleryStyle;

namespace Gallery {

namespace {

constexpr double kQuarterTurn = 1.570795;
constexpr double kHalfTurn = 3.14159;

// A turn by `angle` about the vertical axis through `centre`, projected with
// the perspective of a viewer 1 / flipPerspective away.
QTransform turnAbout(QPointF centre, double angle) {
    const QTransform projection(std::cos(angle), 0, -flipPerspective * std::sin(angle), 0, 1, 0, 0, 0, 1);
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * projection *
           QTransform::fromTranslate(centre.x(), centre.y());
}

} // namespace

AnimatedFlipCard::AnimatedFlipCard(QWidget *front, QWidget *back, QWidget *parent)
    : QWidget(parent), m_front(front), m_back(back),
      m_animator(new ProgressAnimator(this, flipMs, easeInOut())), m_tracker(new PressTracker(this)) {
    for (QWidget *face : {front, back}) {
        face->setParent(this);
        face->hide();
    }
    m_tracker->setEnabled(true);
    connect(m_tracker, &PressTracker::clicked, this, &AnimatedFlipCard::flip);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

double AnimatedFlipCard::angle() const { return m_animator->value() * kHalfTurn; }

bool AnimatedFlipCard::showsFront() const { return angle() < kQuarterTurn; }

QSize AnimatedFlipCard::sizeHint() const { return m_front->sizeHint().expandedTo(m_back->sizeHint()); }

void AnimatedFlipCard::flip() {
    m_animator->animateTo(m_showingFront ? 1.0 : 0.0);
    m_showingFront = !m_showingFront;
    emit flipped(m_showingFront);
}

void AnimatedFlipCard::resizeEvent(QResizeEvent *event) {
    m_frontShot = m_backShot = QPixmap();
    QWidget::resizeEvent(event);
}

void AnimatedFlipCard::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_frontShot = m_backShot = QPixmap();
    QWidget::changeEvent(event);
}

const QPixmap &AnimatedFlipCard::snapshot(QWidget *face, QPixmap &cache, qreal dpr) {
    if (!cache.isNull() && cache.devicePixelRatio() == dpr) return cache;
    face->setGeometry(rect());
    if (face->layout()) face->layout()->activate();
    cache = QPixmap((QSizeF(size()) * dpr).toSize());
    cache.setDevicePixelRatio(dpr);
    cache.fill(Qt::transparent);
    face->render(&cache, QPoint(), QRegion(), QWidget::DrawChildren);
    return cache;
}

void AnimatedFlipCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Nearest sampling: the snapshot is at the screen's pixel ratio, so at
    // rest it lands pixel for pixel, and while turning the raster engine
    // draws a projective transform about three times faster than with
    // bilinear filtering (a full-width card stays within a frame's budget).
    const qreal dpr = p.device()->devicePixelRatioF();
    const bool front = showsFront();
    // Past the quarter the back is turned the remaining way, so it reads
    // the right way round instead of mirrored.
    const double turn = front ? angle() : angle() - kHalfTurn;
    p.setTransform(turnAbout(QRectF(rect()).center(), turn), true);
    p.drawPixmap(0, 0, front ? snapshot(m_front, m_frontShot, dpr) : snapshot(m_back, m_backShot, dpr));
}

} // namespace Gallery
