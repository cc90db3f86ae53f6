/*
 * Turns mouse drags into a card offset, and releases into swipe signals and a slide back. The
 * mouse handlers record timed positions and call dragStart(), dragUpdate() and dragEnd() in that
 * order. The offset is m_from scaled by what remains of the animation, so value 0 holds the card
 * at the pointer and value 1 is rest. place() turns that offset into geometry and decides which
 * action shows.
 */
#include "screens/widget_preview_screen/components/swipeable_card.h"

#include "kit/progress_animator.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QMouseEvent>
#include <cmath>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr qint64 kVelocityWindowMs = 100; // only the last moves tell the release speed
} // namespace

SwipeableCard::SwipeableCard(QWidget *child, QWidget *leftAction, QWidget *rightAction, QWidget *parent)
    : QWidget(parent), m_child(child), m_leftAction(leftAction), m_rightAction(rightAction),
      m_animator(new ProgressAnimator(this, swipeReturnMs, easeOut())) {
    for (QWidget *w : {leftAction, rightAction, child}) w->setParent(this);
    m_rightAction->hide();
    m_leftAction->hide();
    connect(m_animator, &ProgressAnimator::valueChanged, this, &SwipeableCard::place);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_animator->jumpTo(1.0); // at rest
}

// With m_from at -0.25 and the animator at 0.5 the offset is -0.125, which is 50 px to the left on
// a card 400 px wide.
double SwipeableCard::offset() const { return m_from * (1.0 - m_animator->value()); }

// The child alone sets the size; the actions are fitted to the card.
QSize SwipeableCard::sizeHint() const { return m_child->sizeHint(); }
QSize SwipeableCard::minimumSizeHint() const { return m_child->minimumSizeHint(); }

void SwipeableCard::dragStart(double x) {
    m_startX = x;
    m_dragging = true;
    m_samples.clear();
}

// The card follows the pointer: the return animation is re-aimed from the
// pointer's offset and held at its start until the release.
void SwipeableCard::dragUpdate(double x) {
    const double d = x - m_startX;
    m_swipingLeft = d < 0;
    m_from = width() > 0 ? d / width() : 0.0;
    m_animator->jumpTo(0.0);
    // Called directly because m_from can change while the animator's value stays at 0.
    place();
}

void SwipeableCard::dragEnd(double velocity) {
    m_dragging = false;
    // The velocity's sign picks the side, not the offset: a card dragged right but flicked left
    // reports swipedLeft(). A speed equal to the limit is no swipe.
    if (std::abs(velocity) > flingSpeed) {
        if (velocity < 0)
            emit swipedLeft();
        else
            emit swipedRight();
    }
    m_animator->jumpTo(0.0);
    m_animator->animateTo(1.0);
}

void SwipeableCard::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragStart(event->position().x());
    // Must follow dragStart(), which empties the samples.
    m_samples.emplace_back(qint64(event->timestamp()), event->position().x());
}

void SwipeableCard::mouseMoveEvent(QMouseEvent *event) {
    if (!m_dragging) return QWidget::mouseMoveEvent(event);
    const qint64 now = qint64(event->timestamp());
    m_samples.emplace_back(now, event->position().x());
    while (m_samples.size() > 2 && now - m_samples.front().first > kVelocityWindowMs) m_samples.pop_front();
    dragUpdate(event->position().x());
}

void SwipeableCard::mouseReleaseEvent(QMouseEvent *event) {
    if (!m_dragging || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    m_samples.emplace_back(qint64(event->timestamp()), event->position().x());
    dragEnd(releaseVelocity());
}

// Average speed from the oldest sample within the window to the release. From x 50 at 1000 ms to x
// 170 at 1080 ms it is 120 * 1000 / 80 = 1500 px/s. After a rest of 300 ms the release sample is
// the first one inside the window, so dt is 0 and so is the result.
double SwipeableCard::releaseVelocity() const {
    if (m_samples.size() < 2) return 0.0;
    const auto &[t1, x1] = m_samples.back();
    // A pointer that rested before the release has no speed left.
    for (auto it = m_samples.begin(); it != m_samples.end(); ++it) {
        if (t1 - it->first > kVelocityWindowMs) continue;
        const qint64 dt = t1 - it->first;
        return dt > 0 ? (x1 - it->second) * 1000.0 / double(dt) : 0.0;
    }
    return 0.0;
}

void SwipeableCard::resizeEvent(QResizeEvent *event) {
    place();
    QWidget::resizeEvent(event);
}

void SwipeableCard::place() {
    const double dx = offset() * width();
    // At rest nothing lies open behind the card (its round corners would
    // show the edge of an action box).
    const bool moved = std::abs(dx) >= 0.5;
    // Below half a pixel the rounded card position is 0, so the actions vanish just when the card
    // covers them.
    m_leftAction->setVisible(moved && m_swipingLeft);
    m_rightAction->setVisible(moved && !m_swipingLeft);
    m_leftAction->setGeometry(rect());
    m_rightAction->setGeometry(rect());
    m_child->setGeometry(QRect(int(std::lround(dx)), 0, width(), height()));
    m_child->raise();
}

} // namespace Gallery
