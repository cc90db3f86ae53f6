#include "kit/circular_spinner.h"

#include <QEasingCurve>
#include <QPainter>
#include <cmath>

namespace {

constexpr double kMinSweep = 12;        // degrees
constexpr double kGrowth = 258;         // degrees the head gains, then the tail
constexpr double kTurn = 360 - kGrowth; // steady turn per cycle, so a cycle ends where it began
constexpr double kStartPhase = 0.3;     // a cycle starts with the arc well open, so a still frame shows it

double easeInOut(double x) { return QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(qBound(0.0, x, 1.0)); }

} // namespace

CircularSpinner::CircularSpinner(int size, QWidget *parent)
    : LoopingIndicator(size, ThemeMetrics::spinnerPeriodMs, &ThemeColors::secondary, parent),
      m_stroke(size <= ThemeMetrics::smallSpinnerSize ? ThemeMetrics::smallSpinnerStroke
                                                      : ThemeMetrics::spinnerStroke) {}

void CircularSpinner::setStrokeWidth(int width) {
    m_stroke = width;
    update();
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
    const int size = diameter();
    const QRectF r((width() - size) / 2.0, (height() - size) / 2.0, size, size);
    paintArc(p, r, phase(), color(), m_stroke);
}
