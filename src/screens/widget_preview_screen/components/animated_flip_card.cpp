#include "screens/widget_preview_screen/components/animated_flip_card.h"

#include "kit/press_tracker.h"
#include "kit/progress_animator.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <cmath>
#include <algorithm>

using namespace GalleryStyle;

namespace Gallery {

namespace {

constexpr double kQuarterTurn = 1.570795;
constexpr double kHalfTurn = 3.14159;

constexpr int kStripPixels = 4; // picture columns drawn as one upright strip

// Draws `face` (a picture of `rect`) turned by `angle` about the vertical
// axis through the centre, projected with the perspective of a viewer
// 1 / flipPerspective away. Such a turn keeps every column upright, only
// moved sideways and stretched about the centre line, so the face is drawn
// as narrow strips, each a plain scaled copy: the same picture as one
// projective transform of the whole face, at a fraction of its cost.
void drawTurned(QPainter &p, const QPixmap &face, const QRectF &rect, double angle) {
    const double cosine = std::cos(angle), sine = std::sin(angle);
    const double dpr = face.devicePixelRatio();
    const QPointF centre = rect.center();
    // x is measured from the centre; the divisor is the perspective's there.
    const auto divisor = [&](double x) { return 1 - flipPerspective * sine * x; };
    const auto projected = [&](double x) { return centre.x() + x * cosine / divisor(x); };
    // Strips meet edge to edge on whole device pixels (the picture is
    // translucent: a gap or an overlap would show as a line). The device's
    // pixels are found through the painter's whole transform, which also
    // holds the scaling of a view that shows the card (the device preview),
    // and each edge is one number shared by the strips on both sides of it.
    const QTransform toDevice = p.deviceTransform();
    const QTransform toLogical = toDevice.inverted();
    const auto snapped = [&](double x, double y) {
        const QPointF at = toDevice.map(QPointF(x, y));
        return toLogical.map(QPointF(std::round(at.x()), at.y()));
    };
    for (int column = 0; column < face.width(); column += kStripPixels) {
        const int span = std::min(kStripPixels, face.width() - column);
        const double left = column / dpr - rect.width() / 2, right = (column + span) / dpr - rect.width() / 2;
        const double height = rect.height() / divisor((left + right) / 2);
        const QRectF target(snapped(projected(left), centre.y() - height / 2),
                            snapped(projected(right), centre.y() + height / 2));
        if (target.width() > 0) p.drawPixmap(target, face, QRectF(column, 0, span, face.height()));
    }
}

// How far the near edge of a face `width` wide reaches above and below the
// face at its most (a quarter turn), in the perspective of drawTurned.
int overhang(int width, int faceHeight) {
    const double nearest = 1 - flipPerspective * width / 2.0;
    return int(std::ceil(faceHeight * (1 / nearest - 1) / 2));
}

} // namespace

AnimatedFlipCard::AnimatedFlipCard(QWidget *front, QWidget *back, QWidget *parent)
    : QWidget(parent), m_front(front), m_back(back), m_animator(new ProgressAnimator(this, flipMs, easeInOut())),
      m_tracker(new PressTracker(this)) {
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

QSize AnimatedFlipCard::sizeHint() const {
    const QSize faces = m_front->sizeHint().expandedTo(m_back->sizeHint());
    return m_faceHeight > 0 ? QSize(faces.width(), heightForWidth(faces.width())) : faces;
}

void AnimatedFlipCard::setFaceHeight(int height) {
    m_faceHeight = height;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(height > 0);
    setSizePolicy(policy);
    updateGeometry();
}

int AnimatedFlipCard::heightForWidth(int width) const {
    return m_faceHeight > 0 ? m_faceHeight + 2 * overhang(width, m_faceHeight) : -1;
}

QRect AnimatedFlipCard::faceRect() const {
    if (m_faceHeight <= 0) return rect();
    const int height = std::min(m_faceHeight, this->height());
    return QRect(0, (this->height() - height) / 2, width(), height);
}

void AnimatedFlipCard::flip() {
    // Both faces are pictured before the turn starts, so no frame of it
    // waits for one to be drawn.
    const qreal scale = m_frontShot.isNull() ? devicePixelRatioF() : m_frontShot.devicePixelRatio();
    snapshot(m_front, m_frontShot, scale);
    snapshot(m_back, m_backShot, scale);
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
    if (!cache.isNull() && qFuzzyCompare(cache.devicePixelRatio(), dpr)) return cache;
    const QSize faceSize = faceRect().size();
    face->setGeometry(QRect(QPoint(), faceSize));
    if (face->layout()) face->layout()->activate();
    cache = QPixmap((QSizeF(faceSize) * dpr).toSize());
    cache.fill(Qt::transparent);
    {
        // Scaled by hand: a painter does not shrink by a ratio below 1.
        QPainter painter(&cache);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(dpr, dpr);
        face->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    cache.setDevicePixelRatio(dpr);
    return cache;
}

void AnimatedFlipCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The snapshot is taken at the device pixels per logical pixel this card
    // is drawn at (the screen's pixel ratio times any scaling of the view
    // that shows it), so at rest it lands pixel for pixel; while turning it
    // is sampled without filtering, which the eye does not catch in motion.
    const qreal dpr = std::hypot(p.deviceTransform().m11(), p.deviceTransform().m12());
    const bool front = showsFront();
    // Past the quarter the back is turned the remaining way, so it reads
    // the right way round instead of mirrored.
    const double turn = front ? angle() : angle() - kHalfTurn;
    const QPixmap &face = front ? snapshot(m_front, m_frontShot, dpr) : snapshot(m_back, m_backShot, dpr);
    // Strips meet edge to edge: no smoothing of their edges, or seams show.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (turn == 0)
        p.drawPixmap(faceRect().topLeft(), face);
    else
        drawTurned(p, face, QRectF(faceRect()), turn);
}

} // namespace Gallery
