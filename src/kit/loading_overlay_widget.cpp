/*
 * Shows one panel at a time over a window and fades it in and out. Every public show call ends in
 * present(), which replaces the state, text and icon, restarts or stops the toast timer, and
 * animates towards 1; dismiss(), called directly or by that timer, animates back to 0. The state
 * turns Hidden as soon as the fade-out starts, while the widget itself is hidden only when the
 * animation finishes. The panel's size is computed afresh from the text and header whenever it is
 * needed.
 */
#include "kit/loading_overlay_widget.h"

#include "kit/fading_circle_indicator.h"
#include "kit/icons.h"
#include "kit/progress_animator.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QEvent>
#include <QPainter>

using namespace ThemeMetrics;

namespace {
constexpr int kTextGap = 14; // between the indicator or icon and the text
} // namespace

LoadingOverlayWidget::LoadingOverlayWidget(QWidget *window)
    : QWidget(window), m_window(window), m_indicator(new FadingCircleIndicator(overlayIndicatorSize, this)),
      m_animator(new ProgressAnimator(this, overlayFadeMs, QEasingCurve::OutCubic)), m_toastMs(overlayToastMs) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    m_indicator->setColorRole(&ThemeColors::overlayForeground);
    m_indicator->hide();
    // An explicitly hidden child is not shown along with its parent, so the overlay stays away
    // until present() is called.
    QWidget::hide();
    window->installEventFilter(this);
    m_toastTimer.setSingleShot(true);
    connect(&m_toastTimer, &QTimer::timeout, this, &LoadingOverlayWidget::dismiss);
    // The indicator is a child widget that paints itself, so the painter opacity set in
    // paintEvent() does not reach it and it has to be given the fade value.
    connect(m_animator, &ProgressAnimator::valueChanged, m_indicator, &FadingCircleIndicator::setOpacity);
    connect(m_animator, &ProgressAnimator::finished, this, [this] {
        // The fade-in ends here as well, so the widget is hidden only if the state is still
        // Hidden; a panel presented during a fade-out stays up.
        if (m_state == State::Hidden) QWidget::hide();
    });
}

// Read when a toast is presented, so a toast already showing keeps its old duration.
void LoadingOverlayWidget::setToastDuration(int ms) { m_toastMs = ms; }

void LoadingOverlayWidget::show(const QString &status) { present(State::Busy, status, QString()); }

void LoadingOverlayWidget::showSuccess(const QString &message) {
    present(State::Toast, message, QStringLiteral("check_circle_outline"));
}

void LoadingOverlayWidget::showError(const QString &message) {
    present(State::Toast, message, QStringLiteral("error_outline"));
}

void LoadingOverlayWidget::showToast(const QString &message) { present(State::Toast, message, QString()); }

void LoadingOverlayWidget::dismiss() {
    m_toastTimer.stop();
    if (m_state == State::Hidden) return;
    // The text and icon are left in place, so the panel keeps its content while it fades out.
    m_state = State::Hidden;
    m_animator->animateTo(0.0);
}

QAccessible::Role LoadingOverlayWidget::accessibleRole() const {
    return m_state == State::Toast ? QAccessible::AlertMessage : QAccessible::ProgressBar;
}

void LoadingOverlayWidget::present(State state, const QString &text, const QString &icon) {
    m_state = state;
    m_text = text;
    m_icon = icon;
    // Stops an earlier toast's timer, which would otherwise dismiss a busy panel that replaced the
    // toast.
    m_toastTimer.stop();
    if (state == State::Toast) m_toastTimer.start(m_toastMs);
    // Must come before follow(), since headerSize() derives the panel's layout from whether the
    // indicator is hidden.
    m_indicator->setVisible(state == State::Busy);
    follow();
    QWidget::show();
    raise();
    m_animator->animateTo(1.0);
    update();
}

bool LoadingOverlayWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_window && event->type() == QEvent::Resize) follow();
    // The base class returns false, so the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// The overlay covers the whole window; only the panel is painted.
void LoadingOverlayWidget::follow() {
    if (!m_window) return;
    setGeometry(m_window->rect());
    const QRectF panel = panelRect();
    m_indicator->move(int(panel.center().x() - overlayIndicatorSize / 2.0), int(panel.top() + overlayPanelPadding));
}

QFont LoadingOverlayWidget::textFont() const {
    QFont f = font();
    f.setPixelSize(baseFontPixelSize);
    return f;
}

// The indicator's or the toast icon's height above the text.
int LoadingOverlayWidget::headerSize() const {
    // isHidden() is the indicator's own flag. isVisible() would be false while the overlay is not
    // yet shown, which is the case when present() first calls follow().
    if (!m_indicator->isHidden()) return overlayIndicatorSize;
    return m_icon.isEmpty() ? 0 : overlayToastIconSize;
}

QRectF LoadingOverlayWidget::panelRect() const {
    const int top = headerSize();
    // Text wraps at the smaller of the set maximum and the window width less four paddings, but
    // never below 80 pixels. The height of 10000 below leaves room for any usual number of lines.
    const int maxText = qMax(80, qMin(overlayTextMaxWidth, width() - 4 * overlayPanelPadding));
    const QRect text = m_text.isEmpty()
                           ? QRect()
                           : QFontMetrics(textFont())
                                 .boundingRect(QRect(0, 0, maxText, 10000), Qt::AlignCenter | Qt::TextWordWrap, m_text);
    const int gap = (top > 0 && !m_text.isEmpty()) ? kTextGap : 0;
    double w = qMax(top, text.width()) + 2.0 * overlayPanelPadding;
    const double h = top + gap + text.height() + 2.0 * overlayPanelPadding;
    // For example, with a header of 40, text of 30 by 20 and a padding of 20, w is 40 + 40 = 80
    // and h is 40 + 14 + 20 + 40 = 114, so w grows to 114.
    if (top > 0) w = qMax(w, h); // a panel with an indicator or icon is never narrower than tall
    return QRectF((width() - w) / 2.0, (height() - h) / 2.0, w, h);
}

QRectF LoadingOverlayWidget::textRect(const QRectF &panel) const {
    const int top = headerSize();
    // Unlike panelRect(), this adds the gap without checking for text, as it is called only when
    // there is some.
    const int gap = top > 0 ? kTextGap : 0;
    return panel.adjusted(overlayPanelPadding, overlayPanelPadding + top + gap, -overlayPanelPadding,
                          -overlayPanelPadding);
}

void LoadingOverlayWidget::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_animator->value());
    const QRectF panel = panelRect();
    p.setPen(QPen(c.divider, 1)); // a faint rim keeps the dark panel apart from a dark window
    p.setBrush(c.overlayPanel);
    // Inset by half a pixel so that the 1 px rim falls on whole pixels inside the panel.
    p.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), overlayPanelRadius, overlayPanelRadius);
    if (m_indicator->isHidden() && !m_icon.isEmpty()) {
        const QRectF icon(panel.center().x() - overlayToastIconSize / 2.0, panel.top() + overlayPanelPadding,
                          overlayToastIconSize, overlayToastIconSize);
        Icons::paint(p, icon, m_icon, c.overlayForeground);
    }
    if (!m_text.isEmpty()) {
        p.setPen(c.overlayForeground);
        p.setFont(textFont());
        p.drawText(textRect(panel), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_text);
    }
}
