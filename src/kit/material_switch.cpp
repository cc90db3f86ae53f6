/*
 * Paints a switch on top of QAbstractButton, which keeps the checked state and handles clicks and
 * keys. Each toggle sends the animator towards 1 or 0, and paintEvent() derives the track colour,
 * border, thumb size and thumb position from that single value, so they move in step.
 */
#include "kit/material_switch.h"

#include "kit/kit_paint.h"
#include "kit/progress_animator.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QPainter>

using namespace ThemeMetrics;

MaterialSwitch::MaterialSwitch(QWidget *parent)
    : QAbstractButton(parent), m_animator(new ProgressAnimator(this, controlAnimationMs)) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // toggled fires for clicks and for setChecked() alike, but only on a real change, so both
    // routes animate.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) { m_animator->animateTo(on ? 1.0 : 0.0); });
}

double MaterialSwitch::progress() const { return m_animator->value(); }

// The 4 extra pixels leave 2 on each side of the track, just enough for the halo, whose radius is
// 2 more than the track's.
QSize MaterialSwitch::sizeHint() const { return {switchWidth + 4, switchHeight + 4}; }

bool MaterialSwitch::hitButton(const QPoint &pos) const { return rect().contains(pos); }

void MaterialSwitch::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    const double t = m_animator->value();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.38);

    const QRectF track((width() - switchWidth) / 2.0, (height() - switchHeight) / 2.0, switchWidth, switchHeight);
    const qreal radius = track.height() / 2;

    // Track: outlined and pale while off, filled with primary while on.
    p.setPen(Qt::NoPen);
    p.setBrush(KitPaint::mix(c.trackOff, c.primary, t));
    p.drawRoundedRect(track, radius, radius);
    if (t < 1.0) {
        QPen border(KitPaint::withOpacity(c.outline, 1.0 - t), switchTrackBorder);
        p.setPen(border);
        p.setBrush(Qt::NoBrush);
        // A stroke is centred on its path, so moving the path in by half the border width keeps it
        // within the track.
        const qreal inset = switchTrackBorder / 2.0;
        p.drawRoundedRect(track.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    }

    // Thumb: small and outline-coloured at the left, large and on-primary at the right.
    const double pressed = isDown() ? 4 : 0;
    const double diameter = switchThumbOff + (switchThumbOn - switchThumbOff) * t + pressed;
    const double leftCentre = track.left() + radius;
    const double rightCentre = track.right() - radius;
    // For a track 50 wide and 30 high starting at x = 0, the centre runs from 15 to 35, so t = 0.5
    // puts it at 25.
    const QPointF centre(leftCentre + (rightCentre - leftCentre) * t, track.center().y());
    if (hasFocus() || underMouse()) {
        p.setPen(Qt::NoPen);
        // The halo's colour cannot blend with t here; it switches once the thumb passes halfway.
        p.setBrush(KitPaint::withOpacity(t > 0.5 ? c.primary : c.onSurface, 0.10));
        p.drawEllipse(centre, radius + 2, radius + 2);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(KitPaint::mix(c.outline, c.onPrimary, t));
    p.drawEllipse(centre, diameter / 2, diameter / 2);
}
