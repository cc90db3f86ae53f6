/*
 * Turns scroll offsets and mouse points into lines of the log, and paints just the lines that fall
 * in the viewport. Signals from the log lead to updateGeometries, which sizes the scroll bars;
 * paintEvent and positionAt then read the scroll values with the same padding and line height, so
 * a click lands on the character drawn there. The selection is the span between m_anchor and
 * m_cursor, which may lie in either order, so painting and copying sort them first.
 */
#include "widgets/terminal_log_view.h"

#include "kit/kit_paint.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"
#include "widgets/material_colors.h"
#include "widgets/terminal_entry_color.h"
#include "widgets/terminal_log.h"
#include "widgets/terminal_metrics.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

TerminalLogView::TerminalLogView(TerminalLog *log, QWidget *parent)
    : QAbstractScrollArea(parent), m_log(log), m_padding(TerminalMetrics::listPadding) {
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(TerminalMetrics::fontPixelSize);
    setFont(font);
    // Rounded to whole pixels, 14 * 1.5 = 21, so that dividing a y offset by it gives a line index
    // without drift.
    m_lineHeight = qRound(TerminalMetrics::fontPixelSize * TerminalMetrics::lineHeightFactor);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    // The scroll bars and their corner sit on the panel's dark surface in both themes.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, MaterialColors::terminalBackground);
    dark.setColor(QPalette::Base, MaterialColors::terminalBackground);
    setPalette(dark);
    verticalScrollBar()->setSingleStep(m_lineHeight);
    // A burst of appends costs one range update and one paint, on the next turn of the event loop.
    connect(log, &TerminalLog::appended, this, [this] {
        if (m_geometryPending) return;
        m_geometryPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Reset before the update, so that an append arriving from here on queues a new
                // pass.
                m_geometryPending = false;
                updateGeometries();
                viewport()->update();
            },
            Qt::QueuedConnection);
    });
    connect(log, &TerminalLog::cleared, this, [this] {
        // Both ends go back to the start at once, since the lines they pointed at are gone.
        m_anchor = m_cursor = {};
        updateGeometries();
        viewport()->update();
    });
    updateGeometries();
}

void TerminalLogView::updateGeometries() {
    const qsizetype lines = m_log ? m_log->lineCount() : 0;
    // Computed in 64 bits, then clamped to what a scroll bar's int can hold. 100 lines give 100 *
    // 21 + 32 = 2132 pixels; a viewport 400 high then scrolls from 0 to 1732, and content shorter
    // than the viewport gives the range 0 to 0.
    const qint64 contentHeight = qint64(lines) * m_lineHeight + 2 * m_padding;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(contentHeight - viewport()->height(), 0, INT_MAX)));
    const qint64 contentWidth =
        qint64(m_log ? m_log->longestLine() : 0) * fontMetrics().horizontalAdvance(u'M') + 2 * m_padding;
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, int(std::clamp<qint64>(contentWidth - viewport()->width(), 0, INT_MAX)));
}

void TerminalLogView::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    updateGeometries();
}

QString TerminalLogView::accessibleText() const {
    QStringList entries;
    for (qsizetype i = 0; m_log && i < m_log->size(); ++i) entries << m_log->entry(i);
    return entries.join(u'\n');
}

QString TerminalLogView::lineText(qsizetype line) const {
    const qsizetype index = m_log->entryAtLine(line);
    return m_log->entry(index).section(u'\n', int(line - m_log->firstLineOf(index)),
                                       int(line - m_log->firstLineOf(index)));
}

void TerminalLogView::paintEvent(QPaintEvent *) {
    QPainter painter(viewport());
    // Inside the padding, so the text never covers it.
    if (hasFocus()) KitPaint::focusRing(painter, QRectF(viewport()->rect()), ThemeMetrics::cornerRadius / 2.0);
    // The focus ring comes before this return, so an empty log still shows that it has the focus.
    if (!m_log || m_log->isEmpty()) return;
    const QFontMetrics metrics = fontMetrics();
    const int top = verticalScrollBar()->value() - m_padding;
    const int left = m_padding - horizontalScrollBar()->value();
    const qsizetype firstLine = std::max<qsizetype>(0, top / m_lineHeight);
    const qsizetype lastLine = std::min<qsizetype>(m_log->lineCount() - 1, (top + viewport()->height()) / m_lineHeight);
    const int baseline = (m_lineHeight + metrics.ascent() - metrics.descent()) / 2;
    const Position selStart = std::min(m_anchor, m_cursor);
    const Position selEnd = std::max(m_anchor, m_cursor);
    QColor selection = AppTheme::current().colors.primary;
    selection.setAlphaF(0.4f);

    qsizetype index = m_log->entryAtLine(firstLine);
    for (qsizetype line = firstLine; line <= lastLine && index < m_log->size(); ++index) {
        const QString text = m_log->entry(index);
        painter.setPen(terminalEntryColor(text));
        const QStringList lines = text.split(u'\n');
        for (qsizetype k = line - m_log->firstLineOf(index); k < lines.size() && line <= lastLine; ++k, ++line) {
            const int y = int(line * m_lineHeight - top);
            if (hasSelection() && line >= selStart.line && line <= selEnd.line) {
                const qsizetype from = line == selStart.line ? selStart.column : 0;
                // On selected lines before the last, one column past the text stands for the line
                // break. It is drawn one space wide, so that empty lines in the selection show
                // too.
                const qsizetype to = line == selEnd.line ? selEnd.column : lines[k].size() + 1;
                const int x0 = left + metrics.horizontalAdvance(lines[k].left(from));
                const int x1 = left + metrics.horizontalAdvance(lines[k].left(to)) +
                               (to > lines[k].size() ? metrics.horizontalAdvance(u' ') : 0);
                painter.fillRect(QRect(x0, y, x1 - x0, m_lineHeight), selection);
            }
            painter.drawText(left, y + baseline, lines[k]);
            if (hasFocus() && line == m_cursor.line) {
                const int x = left + metrics.horizontalAdvance(lines[k].left(m_cursor.column));
                painter.fillRect(QRect(x, y + 2, 2, m_lineHeight - 4), AppTheme::current().colors.primary);
            }
        }
    }
}

TerminalLogView::Position TerminalLogView::positionAt(const QPoint &point) const {
    if (!m_log || m_log->isEmpty()) return {};
    const int y = point.y() + verticalScrollBar()->value() - m_padding;
    const qsizetype line = std::clamp<qsizetype>(y / m_lineHeight, 0, m_log->lineCount() - 1);
    const QString text = lineText(line);
    const int x = point.x() + horizontalScrollBar()->value() - m_padding;
    const QFontMetrics metrics = fontMetrics();
    qsizetype column = 0;
    // A character is passed once x reaches its middle, so the cursor goes to the nearer edge. With
    // characters 8 pixels wide, x = 11 gives column 1 (4 <= 11, but 12 > 11) and x = 12 gives
    // column 2.
    while (column < text.size() &&
           metrics.horizontalAdvance(text.left(column + 1)) - metrics.horizontalAdvance(text.at(column)) / 2 <= x)
        ++column;
    return {line, column};
}

void TerminalLogView::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    m_cursor = positionAt(event->position().toPoint());
    // With Shift the anchor stays, so the click extends the selection; without it both ends meet
    // and the selection is empty.
    if (!(event->modifiers() & Qt::ShiftModifier)) m_anchor = m_cursor;
    viewport()->update();
}

void TerminalLogView::mouseMoveEvent(QMouseEvent *event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    m_cursor = positionAt(event->position().toPoint());
    viewport()->update();
}

void TerminalLogView::selectAll() {
    if (!m_log || m_log->isEmpty()) return;
    m_anchor = {};
    m_cursor = {m_log->lineCount() - 1, lineText(m_log->lineCount() - 1).size()};
    viewport()->update();
}

QString TerminalLogView::selectedText() const {
    if (!m_log || !hasSelection()) return QString();
    const Position start = std::min(m_anchor, m_cursor);
    const Position end = std::max(m_anchor, m_cursor);
    QStringList lines;
    for (qsizetype line = start.line; line <= end.line; ++line) {
        const QString text = lineText(line);
        const qsizetype from = line == start.line ? start.column : 0;
        const qsizetype to = line == end.line ? end.column : text.size();
        lines.append(text.mid(from, to - from));
    }
    return lines.join(u'\n');
}

void TerminalLogView::copy() const {
    if (hasSelection()) QApplication::clipboard()->setText(selectedText());
}

void TerminalLogView::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Copy)) return copy();
    if (event->matches(QKeySequence::SelectAll)) return selectAll();
    QAbstractScrollArea::keyPressEvent(event);
}

void TerminalLogView::contextMenuEvent(QContextMenuEvent *event) {
    QMenu menu(this);
    QAction *copyAction = menu.addAction(tr("Copy"), this, &TerminalLogView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelection());
    menu.addAction(tr("Select All"), this, &TerminalLogView::selectAll)->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}
