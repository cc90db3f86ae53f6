/*
 * Switches a push button between an idle and a busy look. The setters store a value and call
 * refresh, which derives kind, enabled state, text and icon from the fields, so their order does
 * not matter. While busy, each animator step redraws the spinner into the button's icon until
 * refresh stops the loop.
 */
#include "kit/busy_button.h"

#include "kit/circular_spinner.h"
#include "kit/icons.h"
#include "kit/progress_animator.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QPainter>

using namespace ThemeMetrics;

namespace {
constexpr int kSpinnerGap = 8; // between the spinner and the busy label, part of the icon
} // namespace

BusyButton::BusyButton(const QString &label, const QString &busyLabel, QWidget *parent)
    : QPushButton(parent), m_label(label), m_busyLabel(busyLabel),
      m_animator(new ProgressAnimator(this, spinnerPeriodMs, QEasingCurve::Linear)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(m_animator, &ProgressAnimator::valueChanged, this, [this] {
        // A step that arrives while idle must not replace the glyph with a spinner.
        if (m_busy) paintSpinnerFrame();
    });
    refresh();
}

void BusyButton::setKind(Kit::ButtonKind kind) {
    m_kind = kind;
    refresh();
}

void BusyButton::setIconName(const QString &name) {
    m_iconName = name;
    refresh();
}

void BusyButton::setLabels(const QString &label, const QString &busyLabel) {
    m_label = label;
    m_busyLabel = busyLabel;
    refresh();
}

void BusyButton::setBusy(bool busy) {
    if (busy == m_busy) return;
    m_busy = busy;
    refresh();
}

QSize BusyButton::sizeHint() const {
    QSize s = QPushButton::sizeHint();
    s.setHeight(qMax(s.height(), fieldHeight + 4));
    return s;
}

void BusyButton::refresh() {
    Kit::setButtonKind(this, m_kind);
    // The busy flag owns the enabled state: a caller's own setEnabled(false) lasts until the next
    // refresh of an idle button.
    setEnabled(!m_busy);
    setText(m_busy ? m_busyLabel : m_label);
    if (m_busy) {
        setIconSize(QSize(smallSpinnerSize + kSpinnerGap, smallSpinnerSize));
        // Draws one frame at once, so the old glyph is gone before the animator's first step.
        paintSpinnerFrame();
        m_animator->loop();
        return;
    }
    m_animator->stop();
    setIconSize(QSize(buttonIconSize, buttonIconSize));
    setIcon(m_iconName.isEmpty() ? QIcon() : Icons::icon(m_iconName, Kit::foregroundRole(m_kind)));
}

// The spinner is the button's icon, redrawn on every step, so the style
// centres it with the label as it does any icon.
void BusyButton::paintSpinnerFrame() {
    const qreal dpr = devicePixelRatioF();
    // Allocated in device pixels but painted in logical ones: at a ratio of 2, a 24 by 16 frame
    // holds 48 by 32 pixels and stays sharp.
    QPixmap frame(QSize(smallSpinnerSize + kSpinnerGap, smallSpinnerSize) * dpr);
    frame.setDevicePixelRatio(dpr);
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    CircularSpinner::paintArc(p, QRectF(0, 0, smallSpinnerSize, smallSpinnerSize), m_animator->value(),
                              AppTheme::current().colors.mutedText, smallSpinnerStroke);
    p.end();
    QIcon icon;
    icon.addPixmap(frame, QIcon::Normal);
    // The button is disabled while busy; without this entry Qt would derive a greyed spinner from
    // the normal one.
    icon.addPixmap(frame, QIcon::Disabled);
    setIcon(icon);
}
