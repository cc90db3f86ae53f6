#include "kit/circular_spinner.h"

#include "kit/progress_animator.h"
#include "theme/app_theme.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr double kMinSweep = 12;    // degrees
constexpr double kGrowth = 258;     // degrees the head gains, then the tail
constexpr double kTurn = 360 - kGrowth; // steady turn per cycle, so a cycle ends where it began
constexpr double kStartPhase = 0.3;     // a cycle starts with the arc well open, so a still frame shows it

double easeInOut(double x) { return QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(qBound(0.0, x, 1.0)); }

} // namespace

CircularSpinner::CircularSpinner(int size, QWidget *parent)
    : QWidget(parent),
      m_animator(new ProgressAnimator(this, ThemeMetrics::spinnerPeriodMs, QEasingCurve::Linear)),
      m_size(size),
      m_stroke(size <= ThemeMetrics::smallSpinnerSize ? ThemeMetrics::smallSpinnerStroke : ThemeMetrics::spinnerStroke) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CircularSpinner::setDiameter(int size) {
    m_size = size;
    updateGeometry();
    update();
}

void CircularSpinner::setStrokeWidth(int width) {
    m_stroke = width;
    update();
}

void CircularSpinner::setColorRole(ThemeColorRole role) {
    m_role = role;
    update();
}

bool CircularSpinner::isSpinning() const { return m_animator->isRunning(); }

void CircularSpinner::showEvent(QShowEvent *event) {
    m_animator->loop();
    QWidget::showEvent(event);
}

void CircularSpinner::hideEvent(QHideEvent *event) {
    m_animator->stop();
    QWidget::hideEvent(event);
}

void CircularSpinner::paintArc(QPainter &painter, const QRectF &rect, double progress, const QColor &color,
                               qreal stroke) {
    const double phase = std::fmod(progress + kStartPhase, 1.0);
    const double head = kMinSweep + kGrowth * easeInOut(phase * 2);
    const double tail = kGrowth * easeInOut(phase * 2 - 1);
    const double start = 90 - (kTurn * phase + tail); // Qt counts counter-clockwise from 3 o'clock
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const qreal inset = stroke / 2.0;
    painter.drawArc(rect.adjusted(inset, inset, -inset, -inset), int(start * 16), int(-(head - tail) * 16));
    painter.restore();
}

void CircularSpinner::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QRectF r((width() - m_size) / 2.0, (height() - m_size) / 2.0, m_size, m_size);
    paintArc(p, r, m_animator->value(), AppTheme::current().colors.*m_role, m_stroke);
}
