/*
 * Shows a message bar by moving one animated value between 0 and 1, which sets both the bar's
 * opacity and how far it has risen. showMessage() stores the content, places the widget and starts
 * the entry and the timer; the timer or the action calls hideCurrent(), and the widget is really
 * hidden once the way back to 0 has finished. m_showing turns false as soon as hiding begins, so
 * it tells a bar on its way out from one that is staying.
 */
#include "kit/snack_bar_host.h"

#include "kit/kit_paint.h"
#include "kit/progress_animator.h"
#include "theme/app_theme.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace ThemeMetrics;

namespace {
constexpr int kTextPadding = 16;
constexpr int kVerticalPadding = 14;
constexpr int kActionGap = 16;
constexpr int kSlide = 12; // pixels the bar rises while it appears
} // namespace

SnackBarHost *SnackBarHost::of(QWidget *widget) {
    QWidget *window = widget->window();
    // Looks at direct children only, so a host made for an area deeper in the window is not taken
    // for the window's own.
    if (auto *host = window->findChild<SnackBarHost *>(QString(), Qt::FindDirectChildrenOnly)) return host;
    return new SnackBarHost(window);
}

SnackBarHost::SnackBarHost(QWidget *area)
    : QWidget(area), m_area(area), m_animator(new ProgressAnimator(this, snackBarEnterMs, QEasingCurve::OutCubic)) {
    setFocusPolicy(Qt::NoFocus);
    hide();
    area->installEventFilter(this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBarHost::hideCurrent);
    // The animator reports the end of the entry as well as of the exit; only the exit may hide the
    // widget. A message shown during the exit sets m_showing again and so keeps the widget.
    connect(m_animator, &ProgressAnimator::finished, this, [this] {
        if (!m_showing) finishHide();
    });
}

void SnackBarHost::showMessage(const QString &text, Kind kind, int durationMs) {
    showMessage(text, kind, QString(), {}, durationMs);
}

void SnackBarHost::showMessage(const QString &text, Kind kind, const QString &actionLabel,
                               std::function<void()> onAction, int durationMs) {
    m_text = text;
    m_kind = kind;
    m_actionLabel = actionLabel;
    m_onAction = std::move(onAction);
    // Must be set before animateTo(): when the bar is already fully shown, the animator finishes
    // within that call, and a false value would hide the new message.
    m_showing = true;
    follow();
    // Comes before animateTo(), which jumps straight to the target while its owner is not visible.
    show();
    raise();
    m_animator->animateTo(1.0);
    // Starting the timer again gives a replacing message its full duration.
    m_timer.start(qMax(0, durationMs));
    update();
}

void SnackBarHost::hideCurrent() {
    if (!m_showing) return;
    // Cleared before animateTo(), because in a window that is not visible the animator finishes at
    // once and its handler reads this flag. The text stays stored, so the bar still shows it while
    // fading.
    m_showing = false;
    m_timer.stop();
    m_animator->animateTo(0.0);
}

void SnackBarHost::finishHide() { hide(); }

bool SnackBarHost::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_area && event->type() == QEvent::Resize && !isHidden()) follow();
    return QWidget::eventFilter(watched, event);
}

QFont SnackBarHost::textFont() const {
    QFont f = font();
    f.setPixelSize(baseFontPixelSize);
    return f;
}

QFont SnackBarHost::actionFont() const {
    QFont f = textFont();
    f.setWeight(QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return f;
}

QSize SnackBarHost::sizeHint() const {
    const int areaWidth = m_area ? m_area->width() : snackBarMaxWidth;
    // The bar leaves a margin at both sides up to its maximum width, but never gets narrower than
    // 120, even in a tiny area.
    const int width = qMax(120, qMin(areaWidth - 2 * snackBarMargin, snackBarMaxWidth));
    const int action =
        m_actionLabel.isEmpty() ? 0 : QFontMetrics(actionFont()).horizontalAdvance(m_actionLabel) + kActionGap;
    const int textWidth = width - 2 * kTextPadding - action;
    // The height of 10000 just leaves the text free to wrap into as many lines as it needs.
    const QRect text = QFontMetrics(textFont()).boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, m_text);
    // Text 20 px high gives 20 + 28 = 48, exactly the minimum; 40 px gives 68.
    return {width, qMax(48, text.height() + 2 * kVerticalPadding)};
}

// The widget keeps room around the bar for its shadow.
void SnackBarHost::follow() {
    if (!m_area) return;
    const QSize bar = sizeHint();
    const int room = snackBarElevation;
    // Shifts the widget by the shadow's room so that the bar, not the widget, is centred. In an
    // area 800 wide, a 400 px bar with 6 px of room puts the widget at 194 and the bar at 200.
    setGeometry((m_area->width() - bar.width()) / 2 - room, m_area->height() - snackBarMargin - bar.height() - room,
                bar.width() + 2 * room, bar.height() + 2 * room);
}

QRectF SnackBarHost::barRect() const {
    const int room = snackBarElevation;
    // The bar starts 12 px low, is 6 px low at half way and reaches its place at 1.
    const double slide = kSlide * (1.0 - m_animator->value());
    return QRectF(room, room + slide, width() - 2 * room, height() - 2 * room);
}

QRectF SnackBarHost::actionRect() const {
    if (m_actionLabel.isEmpty()) return {};
    const QRectF bar = barRect();
    // Half of the gap falls on each side of the centred label, and the area spans the bar's full
    // height, which makes it easier to hit.
    const int w = QFontMetrics(actionFont()).horizontalAdvance(m_actionLabel) + kActionGap;
    return QRectF(bar.right() - kTextPadding / 2.0 - w, bar.top(), w, bar.height());
}

void SnackBarHost::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    QColor fill = c.snackBarBackground, fg = c.snackBarForeground;
    if (m_kind == Kind::Success) fill = c.success, fg = c.onSuccess;
    if (m_kind == Kind::Error) fill = c.error, fg = c.onError;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_animator->value());
    const QRectF bar = barRect();
    KitPaint::shadow(p, bar, cornerRadius, snackBarElevation, c.shadow);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(bar, cornerRadius, cornerRadius);

    const QRectF action = actionRect();
    // Beside an action the text gets 8 px more than sizeHint() measured with, since actionRect()
    // uses only half the padding at the right, so the measured height is enough.
    const double textRight = action.isNull() ? bar.right() - kTextPadding : action.left();
    p.setPen(fg);
    p.setFont(textFont());
    p.drawText(QRectF(bar.left() + kTextPadding, bar.top(), textRight - bar.left() - kTextPadding, bar.height()),
               Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_text);
    if (!action.isNull()) {
        p.setFont(actionFont());
        p.drawText(action, Qt::AlignCenter, m_actionLabel);
    }
}

void SnackBarHost::mouseReleaseEvent(QMouseEvent *event) {
    // Without an action the rectangle is empty and contains no point; a bar already on its way out
    // ignores clicks too.
    if (!m_showing || event->button() != Qt::LeftButton || !actionRect().contains(event->position())) return;
    runAction();
}

void SnackBarHost::runAction() {
    // Works on a copy, since the callback may show another message and so replace m_onAction while
    // it runs. Hiding comes first for the same reason: the other way round, it would hide that new
    // message.
    const auto onAction = m_onAction;
    hideCurrent();
    if (onAction) onAction();
}
