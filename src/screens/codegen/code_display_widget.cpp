/*
 * Paints a read-only text in lines of equal height and maps mouse points back to a line and
 * column. setCode replaces the text and drops what was derived from the old one; painting and hit
 * testing then go through shapedLine, which builds a line's coloured glyph runs on first use and
 * keeps them. Printable ASCII is placed by column arithmetic from cached glyphs, other text by a
 * QTextLayout, and cursorX and columnAt hide which of the two applies. The hidden scroll bars hold
 * the scroll offset, which painting subtracts and positionAt adds.
 */
#include "screens/codegen/code_display_widget.h"

#include "generators/code_spans.h"
#include "screens/codegen/code_view_metrics.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QGlyphRun>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

using namespace CodeViewMetrics;

namespace {
// Both ends are included. The range lies below 128, so a character that passes fromGlyphCache can
// index m_asciiGlyphs directly.
constexpr char16_t firstPrintable = u' ';
constexpr char16_t lastPrintable = u'~';
} // namespace

// The order matters: the line height and character width come from the font size and font,
// buildGlyphCache compares against the character width, and setCode comes last because it needs
// the metrics, the cache and the scroll bars.
CodeDisplayWidget::CodeDisplayWidget(QString code, QString fileName, QWidget *parent) : QAbstractScrollArea(parent) {
    m_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_font.setPixelSize(fontPixelSize);
    m_lineHeight = static_cast<int>(std::lround(fontPixelSize * lineHeightFactor));
    m_charWidth = QFontMetricsF(m_font).horizontalAdvance(u'M');
    buildGlyphCache();
    setFrameShape(QFrame::NoFrame);
    // A click gives the view the keyboard, which Ctrl+C and Ctrl+A need; Tab passes it by.
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    // The code paints every pixel of its viewport, so nothing beneath it is painted.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The scroll bars are drawn by the view itself, as thin light handles
    // over the code (the application's own bars are made for light
    // surfaces, and as separate widgets they repainted on every new text).
    // The hidden bars still hold the ranges and take the wheel and keys.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One step scrolls a whole line vertically, or about four columns horizontally.
    verticalScrollBar()->setSingleStep(m_lineHeight);
    horizontalScrollBar()->setSingleStep(static_cast<int>(m_charWidth * 4));
    setCode(std::move(code), std::move(fileName));
}

// m_lines holds views into m_code, so both must be replaced together and m_code must not be
// changed anywhere else. The shaped lines are keyed by line number and would show the old text if
// they were kept.
void CodeDisplayWidget::setCode(QString code, QString fileName) {
    m_code = std::move(code);
    m_fileName = std::move(fileName);
    // Without a cached run the header is left empty, and paintEvent draws the name as ordinary
    // text instead.
    m_header.reset();
    if (fromGlyphCache(m_fileName)) {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        appendGlyphs(m_fileName, 0, glyphs, positions);
        m_header = glyphRun(std::move(glyphs), std::move(positions));
    }
    m_lines = CodeSpans::shownLines(m_code);
    m_shaped.clear();
    m_anchor = m_cursor = {};
    m_selecting = false;
    // Counted in characters, header included, so that a file name longer than the code can also be
    // scrolled into view.
    m_longestLine = m_fileName.size();
    for (QStringView line : m_lines) m_longestLine = std::max(m_longestLine, line.size());
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // Needed even after the two setValue calls: a bar that already stands at 0 reports no change
    // and would cause no repaint.
    viewport()->update();
}

// Defined here, where QTextLayout is a complete type; the header only declares it, and destroying
// the shaped lines deletes their layouts.
CodeDisplayWidget::~CodeDisplayWidget() = default;

int CodeDisplayWidget::codeTop() const { return padding + m_lineHeight + headerGap; }

// A bar's maximum is the part of the content that does not fit: content 1000 pixels high in a
// viewport of 400 gives a range of 0 to 600. Content that fits gives a maximum of 0, which
// handleRect takes as nothing to scroll.
void CodeDisplayWidget::updateScrollBars() {
    const int contentHeight = codeTop() + static_cast<int>(m_lines.size()) * m_lineHeight + padding;
    const int contentWidth = static_cast<int>(std::ceil(m_longestLine * m_charWidth)) + 2 * padding;
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void CodeDisplayWidget::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// All or nothing: one missing glyph (index 0) or one advance that differs from m_charWidth by more
// than a thousandth of a pixel leaves m_glyphCache false. Placing glyphs at column times width
// would be wrong for such a font, so its lines go through a layout.
void CodeDisplayWidget::buildGlyphCache() {
    m_rawFont = QRawFont::fromFont(m_font);
    QString printable;
    for (char16_t c = firstPrintable; c <= lastPrintable; ++c) printable += QChar(c);
    const QList<quint32> glyphs = m_rawFont.glyphIndexesForString(printable);
    if (glyphs.size() != printable.size() || glyphs.contains(0u)) return;
    for (const QPointF &advance : m_rawFont.advancesForGlyphIndexes(glyphs))
        if (std::abs(advance.x() - m_charWidth) > 1e-3) return;
    for (qsizetype i = 0; i < glyphs.size(); ++i) m_asciiGlyphs[firstPrintable + i] = glyphs[i];
    m_glyphCache = true;
}

bool CodeDisplayWidget::fromGlyphCache(QStringView text) const {
    if (!m_glyphCache) return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= firstPrintable && c.unicode() <= lastPrintable; });
}

// The result stays valid until a line not yet in the cache is asked for, because a full cache is
// emptied as a whole before the new line is added. Asking again for the same line, as paintEvent
// does through cursorX, finds the entry and leaves the reference intact.
const CodeDisplayWidget::ShapedLine &CodeDisplayWidget::shapedLine(int line) const {
    auto found = m_shaped.find(line);
    if (found != m_shaped.end()) return *found->second;
    if (m_shaped.size() >= layoutCacheLines) m_shaped.clear();
    auto shaped = std::make_unique<ShapedLine>();
    const QStringView text = m_lines[line];
    if (fromGlyphCache(text))
        placeAsciiRuns(text, *shaped);
    else
        shapeWithLayout(text, *shaped);
    return *m_shaped.emplace(line, std::move(shaped)).first->second;
}

// No shaping: in a fixed-pitch font a character's glyph stands at its column.
// One run per colour, so a line takes a few draw calls however many spans it has.
void CodeDisplayWidget::placeAsciiRuns(QStringView text, ShapedLine &shaped) const {
    // Operator has to be the last kind, since the arrays below are indexed by a span's kind.
    constexpr int kinds = static_cast<int>(CodeSpans::Kind::Operator) + 1;
    std::array<QList<quint32>, kinds> glyphs;
    std::array<QList<QPointF>, kinds> positions;
    for (const CodeSpans::Span &span : CodeSpans::lineSpans(text)) {
        const auto kind = static_cast<int>(span.kind);
        appendGlyphs(text.mid(span.start, span.length), span.start, glyphs[kind], positions[kind]);
    }
    for (int kind = 0; kind < kinds; ++kind)
        if (!glyphs[kind].isEmpty())
            shaped.runs.push_back({QColor::fromRgba(CodeSpans::color(static_cast<CodeSpans::Kind>(kind))),
                                   glyphRun(std::move(glyphs[kind]), std::move(positions[kind]))});
}

void CodeDisplayWidget::appendGlyphs(QStringView text, qsizetype column, QList<quint32> &glyphs,
                                     QList<QPointF> &positions) const {
    // The positions include the ascent, so a run is drawn with the top left corner of its line as
    // origin. Runs taken from a QTextLayout work the same way, which lets paintEvent draw both
    // alike.
    const qreal baseline = m_rawFont.ascent();
    glyphs.reserve(glyphs.size() + text.size());
    positions.reserve(positions.size() + text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A space has nothing to paint but still takes its column: "a b" starting at column 4 puts
        // glyphs at 4 and 6 character widths.
        if (text[i] == u' ') continue;
        glyphs << m_asciiGlyphs[text[i].unicode()];
        positions << QPointF((column + i) * m_charWidth, baseline);
    }
}

QGlyphRun CodeDisplayWidget::glyphRun(QList<quint32> glyphs, QList<QPointF> positions) const {
    QGlyphRun run;
    run.setRawFont(m_rawFont);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

void CodeDisplayWidget::shapeWithLayout(QStringView text, ShapedLine &shaped) const {
    // Shaped once, without formats (formats would split the line and shape
    // every span again on each paint); the colours go on the glyph runs.
    shaped.layout = std::make_unique<QTextLayout>(text.toString(), m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    shaped.layout->setTextOption(option);
    shaped.layout->beginLayout();
    QTextLine textLine = shaped.layout->createLine();
    textLine.setLineWidth(1e6);
    shaped.layout->endLayout();
    const QList<QGlyphRun> whole = shaped.layout->glyphRuns();
    // Usually one run with a glyph per character: its slices are the spans.
    // Otherwise (fallback fonts, combined characters) the layout cuts them.
    const bool glyphPerChar = whole.size() == 1 && whole.front().glyphIndexes().size() == text.size();
    for (const CodeSpans::Span &span : CodeSpans::lineSpans(text)) {
        const QColor color = QColor::fromRgba(CodeSpans::color(span.kind));
        if (glyphPerChar) {
            // The copy keeps the font of the whole run, and glyphs and positions are cut by the
            // same range so that they still match: a span starting at 4 with length 3 takes glyphs
            // 4 to 6.
            QGlyphRun run = whole.front();
            run.setGlyphIndexes(whole.front().glyphIndexes().mid(span.start, span.length));
            run.setPositions(whole.front().positions().mid(span.start, span.length));
            shaped.runs.push_back({color, run});
            continue;
        }
        for (const QGlyphRun &run :
             shaped.layout->glyphRuns(static_cast<int>(span.start), static_cast<int>(span.length)))
            shaped.runs.push_back({color, run});
    }
}

// The inverse of columnAt, measured from the start of the line without padding or scrolling. A
// column equal to the line's length is valid and gives the end of the text.
qreal CodeDisplayWidget::cursorX(int line, int column) const {
    const ShapedLine &shaped = shapedLine(line);
    return shaped.layout ? shaped.layout->lineAt(0).cursorToX(column) : column * m_charWidth;
}

int CodeDisplayWidget::columnAt(int line, qreal x) const {
    const ShapedLine &shaped = shapedLine(line);
    if (shaped.layout) return shaped.layout->lineAt(0).xToCursor(x);
    // Rounds to the nearest gap between characters, as a text cursor does: with a width of 8, x =
    // 19 gives column 2 and x = 21 gives column 3. The clamp takes points left of the text to 0
    // and points beyond it to the line's length.
    const auto column = static_cast<qsizetype>(std::lround(x / m_charWidth));
    return static_cast<int>(std::clamp<qsizetype>(column, 0, m_lines[line].size()));
}

void CodeDisplayWidget::paintEvent(QPaintEvent *event) {
    QPainter painter(viewport());
    fillInBands(painter, event->rect(), QColor::fromRgba(CodeSpans::background));
    painter.setFont(m_font);
    const int dx = padding - horizontalScrollBar()->value();
    const int scrollY = verticalScrollBar()->value();
    const QFontMetrics metrics(m_font);
    const int baselineOffset = (m_lineHeight - metrics.height()) / 2;

    // The header scrolls away with the code and is skipped once it lies wholly above the viewport.
    // drawGlyphRun takes the top of the text here but drawText takes the baseline, hence the
    // ascent in the second call.
    const int headerY = padding - scrollY;
    if (headerY + m_lineHeight > 0) {
        painter.setPen(QColor::fromRgba(CodeSpans::color(CodeSpans::Kind::Comment)));
        if (m_header)
            painter.drawGlyphRun(QPointF(dx, headerY + baselineOffset), *m_header);
        else
            painter.drawText(dx, headerY + baselineOffset + metrics.ascent(), m_fileName);
    }

    const int top = codeTop() - scrollY;
    const int first = std::max(0, (event->rect().top() - top) / m_lineHeight);
    const int last = std::min(static_cast<int>(m_lines.size()) - 1, (event->rect().bottom() - top) / m_lineHeight);
    // The cursor may lie before the anchor after a drag upwards or to the left. Positions compare
    // by line first, then by column.
    const Position from = std::min(m_anchor, m_cursor), to = std::max(m_anchor, m_cursor);
    const QColor selection = palette().color(QPalette::Highlight);
    for (int line = first; line <= last; ++line) {
        const ShapedLine &shaped = shapedLine(line);
        const QPointF origin(dx, top + line * m_lineHeight + baselineOffset);
        if (hasSelection() && line >= from.line && line <= to.line) {
            // A selection that goes on past the line's end covers its line feed too.
            const qreal left = cursorX(line, line == from.line ? from.column : 0);
            const qreal right = line == to.line ? cursorX(line, to.column)
                                                : cursorX(line, static_cast<int>(m_lines[line].size())) + m_charWidth;
            painter.fillRect(QRectF(origin.x() + left, origin.y(), right - left, metrics.height()), selection);
        }
        for (const auto &[color, run] : shaped.runs) {
            painter.setPen(color);
            painter.drawGlyphRun(origin, run);
        }
    }
    // Last, so that the handles lie over the text.
    paintScrollHandles(painter);
}

// In bands: Qt hands a fill of more rows than this to its thread pool, and
// on a busy machine the hand-off costs more than the fill.
void CodeDisplayWidget::fillInBands(QPainter &painter, const QRect &rect, const QColor &color) {
    // QRect's bottom row is inclusive, hence the + 1. With bands of 10, a rectangle of 25 rows is
    // filled as 10, 10 and 5.
    for (int y = rect.top(); y <= rect.bottom(); y += fillBandRows)
        painter.fillRect(QRect(rect.left(), y, rect.width(), std::min(fillBandRows, rect.bottom() + 1 - y)), color);
}

QScrollBar *CodeDisplayWidget::bar(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

// The handle takes the share of the track that the viewport has of the content. With a track of
// 400, a page of 420 and a maximum of 1260, the content is 1680 and the handle 100 long, if the
// minimum allows it; at value 630 it has moved 150 of its 300 pixels of room. The product is taken
// in 64 bits because a long file has a large scroll value.
QRect CodeDisplayWidget::handleRect(Qt::Orientation orientation) const {
    const QScrollBar *scroll = bar(orientation);
    if (scroll->maximum() <= 0) return {};
    const bool vertical = orientation == Qt::Vertical;
    const int track = (vertical ? viewport()->height() : viewport()->width()) - 2 * handleMargin;
    const int content = scroll->maximum() + scroll->pageStep();
    const int length = std::clamp(track * scroll->pageStep() / std::max(1, content), handleMinLength, track);
    const int along = handleMargin + static_cast<int>(qint64(track - length) * scroll->value() / scroll->maximum());
    const int across = (vertical ? viewport()->width() : viewport()->height()) - handleMargin - handleThickness;
    return vertical ? QRect(across, along, handleThickness, length) : QRect(along, across, length, handleThickness);
}

void CodeDisplayWidget::paintScrollHandles(QPainter &painter) const {
    // Plain rectangles: a rounded, antialiased one is filled as a path, which
    // cost more than all the glyphs of a line.
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        const QRect handle = handleRect(orientation);
        if (handle.isEmpty()) continue;
        const bool dragged = m_drag && m_drag->orientation == orientation;
        fillInBands(painter, handle, QColor::fromRgba(dragged ? scrollHandleDragged : scrollHandle));
    }
}

// A press in the strip along the right or bottom edge drags the handle, or
// pages towards the press when it misses the handle.
bool CodeDisplayWidget::pressScrollStrip(const QPoint &point) {
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        const QRect handle = handleRect(orientation);
        // A direction that doesn't scroll has no strip, and a press there selects text as
        // elsewhere. Where both strips meet in the corner, the vertical one is tried first and
        // takes the press.
        if (handle.isEmpty()) continue;
        const bool vertical = orientation == Qt::Vertical;
        const int strip = handleThickness + 2 * handleMargin;
        if (vertical ? point.x() < viewport()->width() - strip : point.y() < viewport()->height() - strip) continue;
        QScrollBar *scroll = bar(orientation);
        // The margins around the handle count as part of it, so a thin handle is easier to catch.
        if (handle.adjusted(-handleMargin, -handleMargin, handleMargin, handleMargin).contains(point)) {
            m_drag = Drag{orientation, vertical ? point.y() : point.x(), scroll->value()};
            viewport()->update();
        } else {
            const bool before = vertical ? point.y() < handle.top() : point.x() < handle.left();
            scroll->triggerAction(before ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
        }
        return true;
    }
    return false;
}

// Call only while m_drag is set. The new value is worked out from the press and not from the last
// move, so rounding doesn't add up: with 300 pixels of travel and a maximum of 1200, moving 30
// pixels scrolls by 120. setValue keeps the result in range, and the scroll area repaints when the
// value changes.
void CodeDisplayWidget::dragHandle(const QPoint &point) {
    QScrollBar *scroll = bar(m_drag->orientation);
    const bool vertical = m_drag->orientation == Qt::Vertical;
    const QRect handle = handleRect(m_drag->orientation);
    const int travel =
        (vertical ? viewport()->height() - handle.height() : viewport()->width() - handle.width()) - 2 * handleMargin;
    const int moved = (vertical ? point.y() : point.x()) - m_drag->from;
    scroll->setValue(m_drag->value + static_cast<int>(qint64(moved) * scroll->maximum() / std::max(1, travel)));
}

CodeDisplayWidget::Position CodeDisplayWidget::positionAt(const QPoint &point) const {
    if (m_lines.isEmpty()) return {};
    const int y = point.y() + verticalScrollBar()->value() - codeTop();
    if (y < 0) return {0, 0};
    const int line = y / m_lineHeight;
    if (line >= m_lines.size()) {
        const int lastLine = static_cast<int>(m_lines.size()) - 1;
        return {lastLine, static_cast<int>(m_lines[lastLine].size())};
    }
    const qreal x = point.x() + horizontalScrollBar()->value() - padding;
    return {line, columnAt(line, x)};
}

void CodeDisplayWidget::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    // Asked first, so that using a scroll handle leaves the selection alone.
    if (pressScrollStrip(event->position().toPoint())) return;
    // Equal ends mean no selection, so a plain click also clears the old one.
    m_anchor = m_cursor = positionAt(event->position().toPoint());
    m_selecting = true;
    viewport()->update();
}

void CodeDisplayWidget::mouseMoveEvent(QMouseEvent *event) {
    if (m_drag) {
        dragHandle(event->position().toPoint());
        return;
    }
    if (!m_selecting) return;
    m_cursor = positionAt(event->position().toPoint());
    viewport()->update();
}

void CodeDisplayWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    // Both modes end here, whichever one the press began.
    m_selecting = false;
    if (m_drag) {
        m_drag.reset();
        viewport()->update();
    }
}

void CodeDisplayWidget::mouseDoubleClickEvent(QMouseEvent *event) {
    const Position at = positionAt(event->position().toPoint());
    if (m_lines.isEmpty()) return;
    const QStringView line = m_lines[at.line];
    auto isWord = [&line](int i) { return line[i].isLetterOrNumber() || line[i] == u'_'; };
    // Grows both ways from the clicked gap: in "int foo = 1" column 5 becomes columns 4 to 7. With
    // no word character on either side, both ends stay equal and nothing is selected.
    int start = at.column, end = at.column;
    while (start > 0 && isWord(start - 1)) --start;
    while (end < line.size() && isWord(end)) ++end;
    m_anchor = {at.line, start};
    m_cursor = {at.line, end};
    viewport()->update();
}

void CodeDisplayWidget::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Copy)) {
        if (hasSelection()) QApplication::clipboard()->setText(selectedText());
        // The shortcut is consumed even without a selection, and the clipboard then keeps its
        // content.
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    // Other keys go to the base class, which scrolls with the arrow and page keys.
    QAbstractScrollArea::keyPressEvent(event);
}

QString CodeDisplayWidget::selectedText() const {
    if (!hasSelection()) return {};
    const Position from = std::min(m_anchor, m_cursor), to = std::max(m_anchor, m_cursor);
    QString text;
    for (int line = from.line; line <= to.line; ++line) {
        const QStringView whole = m_lines[line];
        const int start = line == from.line ? from.column : 0;
        const int end = line == to.line ? to.column : static_cast<int>(whole.size());
        text += whole.mid(start, end - start);
        if (line != to.line) text += u'\n';
    }
    return text;
}

void CodeDisplayWidget::selectAll() {
    // back() must not be called on an empty list.
    if (m_lines.isEmpty()) return;
    m_anchor = {0, 0};
    m_cursor = {static_cast<int>(m_lines.size()) - 1, static_cast<int>(m_lines.back().size())};
    viewport()->update();
}

void CodeDisplayWidget::clearSelection() {
    m_anchor = m_cursor = {};
    viewport()->update();
}
