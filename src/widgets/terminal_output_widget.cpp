/*
 * Paints the panel's frame and header around a TerminalLogView and animates its vertical scroll
 * bar to the end of the log. A follow request passes through two stages: followToEnd merges
 * requests until a zero-time timer fires, then startFollowing restarts the animation from the
 * bar's current value. The animation runs from 0 to 1 and is turned into a scroll position at each
 * step, so it needs no fixed target.
 */
#include "widgets/terminal_output_widget.h"

#include "kit/icons.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"
#include "widgets/material_colors.h"
#include "widgets/terminal_log.h"
#include "widgets/terminal_log_view.h"
#include "widgets/terminal_metrics.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

QColor headerForeground() {
    QColor color = Qt::white;
    color.setAlphaF(TerminalMetrics::headerTextOpacity);
    return color;
}

// Material's ease-out: cubic-bezier(0, 0, 0.58, 1).
QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

QFont TerminalOutputWidget::titleFont() const {
    QFont titleFont = font();
    titleFont.setPixelSize(ThemeMetrics::baseFontPixelSize);
    titleFont.setWeight(QFont::Medium);
    return titleFont;
}

// Used both for the layout's top margin and for painting, so the list starts where the header
// ends. With the 18 pixel icon it is at least 2 * 12 + 18 = 42.
int TerminalOutputWidget::headerHeight() const {
    using namespace TerminalMetrics;
    return 2 * headerPaddingV + std::max(headerIconSize, QFontMetrics(titleFont()).height());
}

TerminalOutputWidget::TerminalOutputWidget(TerminalLog *log, QWidget *parent)
    : QWidget(parent), m_log(log), m_view(new TerminalLogView(log, this)), m_follow(new QVariantAnimation(this)) {
    using namespace TerminalMetrics;
    auto *layout = new QVBoxLayout(this);
    // The header bar is painted above the list; the list stays inside the
    // border and clear of the round lower corners.
    layout->setContentsMargins(1, headerHeight(), 1, panelRadius / 2);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);

    m_follow->setStartValue(0.0);
    m_follow->setEndValue(1.0);
    m_follow->setEasingCurve(easeOut());
    connect(m_follow, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        QScrollBar *bar = m_view->verticalScrollBar();
        // The maximum is read again at each step, so a growing log moves the target. From 100
        // towards 500, the half-way value is 300; if the maximum has grown to 700 by then, it is
        // 400.
        bar->setValue(m_followFrom + qRound((bar->maximum() - m_followFrom) * value.toDouble()));
    });
}

void TerminalOutputWidget::followToEnd(int durationMs) {
    // A request merged into a pending one is dropped along with its duration: the first duration
    // counts.
    if (m_followPending) return;
    m_followPending = true;
    // A zero-time timer runs after the pending paint of the appended entry.
    QTimer::singleShot(0, this, [this, durationMs] {
        m_followPending = false;
        startFollowing(durationMs);
    });
}

void TerminalOutputWidget::startFollowing(int durationMs) {
    if (!isVisible()) return; // not attached to a screen: nothing to scroll
    m_follow->stop();
    // Must be set before start(), because each step measures from it. Taking the current value
    // lets a new request carry on from where an interrupted scroll stood.
    m_followFrom = m_view->verticalScrollBar()->value();
    m_follow->setDuration(durationMs);
    m_follow->start();
}

void TerminalOutputWidget::hideEvent(QHideEvent *event) {
    m_follow->stop();
    QWidget::hideEvent(event);
}

void TerminalOutputWidget::appendAndFollow(const QString &text, int durationMs) {
    m_log->append(text);
    followToEnd(durationMs);
}

void TerminalOutputWidget::paintEvent(QPaintEvent *) {
    using namespace TerminalMetrics;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel, so that the border's 1 pixel pen, centred on the outline, covers
    // whole pixels at the edge.
    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(panel, panelRadius, panelRadius);
    painter.fillPath(outline, MaterialColors::terminalBackground);

    // The header bar: upper corners rounded, lower ones square; the terminal
    // glyph, a gap and the title.
    const qreal height = headerHeight();
    QPainterPath header;
    header.addRoundedRect(QRectF(panel.left(), panel.top(), panel.width(), height), panelRadius, panelRadius);
    header.addRect(QRectF(panel.left(), panel.top() + panelRadius, panel.width(), height - panelRadius));
    // simplified() merges the two overlapping shapes. Under the path's default odd-even fill,
    // their overlap would otherwise stay unpainted.
    painter.fillPath(header.simplified(), MaterialColors::terminalHeader);
    const QRectF iconRect(headerPaddingH, (height - headerIconSize) / 2.0, headerIconSize, headerIconSize);
    Icons::paint(painter, iconRect, QStringLiteral("terminal"), headerForeground());
    painter.setFont(titleFont());
    painter.setPen(headerForeground());
    painter.drawText(
        QRectF(iconRect.right() + headerGap, 0, width() - iconRect.right() - headerGap - headerPaddingH, height),
        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Terminal Output"));

    // The border is drawn last, because the header's fill would cover its upper part.
    QColor border = AppTheme::current().colors.onSurface;
    border.setAlphaF(borderOpacity);
    painter.setPen(QPen(border, 1));
    painter.drawPath(outline);
}
