#include "kit/fading_circle_indicator.h"

#include "kit/kit_paint.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr int kDots = 12;
constexpr double kDotFraction = 0.15; // dot diameter / indicator size
constexpr double kRest = 0.12;        // opacity of a dot between flashes

// A dot flashes to full at 40 % of its cycle and fades out until the end.
double dotOpacity(double x) { return x < 0.4 ? kRest : kRest + (1 - kRest) * (1 - (x - 0.4) / 0.6); }

} // namespace

FadingCircleIndicator::FadingCircleIndicator(int size, QWidget *parent)
    : LoopingIndicator(size, ThemeMetrics::spinnerPeriodMs, &ThemeColors::overlayForeground, parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FadingCircleIndicator::setOpacity(double opacity) {
    m_opacity = opacity;
    update();
}

void FadingCircleIndicator::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor base = color();
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double dot = diameter() * kDotFraction;
    const double orbit = (diameter() - dot) / 2.0;
    const double now = phase();
    for (int i = 0; i < kDots; ++i) {
        const double angle = 2 * M_PI * i / kDots; // clockwise from 12 o'clock
        const QPointF at(centre.x() + orbit * std::sin(angle), centre.y() - orbit * std::cos(angle));
        const double x = std::fmod(now - double(i) / kDots + 1.0, 1.0);
        p.setBrush(KitPaint::withOpacity(base, dotOpacity(x) * m_opacity));
        p.drawEllipse(at, dot / 2, dot / 2);
    }
}
