#pragma once

#include "kit/accessible_element.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;
class QScrollBar;
class QTextLayout;

// One generated file, read-only: the header line (fileName) in the comment
// colour over the code, syntax-coloured by CodeSpans on the dark code
// background, in a monospace font with a line height of 1.5. Text can be
// selected with the mouse (double click selects a line's word, Ctrl+A all)
// and copied with Ctrl+C; the text is never changed. Only the lines in view
// are coloured and laid out, so large files open and scroll at once. The
// scroll bars are thin handles drawn over the code along the right and bottom
// edges: drag one, or press beside it to page; the wheel and keys scroll too.
// Assistive technology reads it as a read-only text named by the header,
// described as Dart.
class CodeDisplayWidget : public QAbstractScrollArea, public AccessibleElement {
    Q_OBJECT
public:
    CodeDisplayWidget(QString code, QString fileName, QWidget *parent = nullptr);
    ~CodeDisplayWidget() override;

    // Shows other text under another header: selection and scroll start afresh.
    void setCode(QString code, QString fileName);

    const QString &code() const { return m_code; }
    const QString &fileName() const { return m_fileName; }
    // The lines shown (without leading and trailing blank lines).
    const QList<QStringView> &shownLines() const { return m_lines; }

    QAccessible::Role accessibleRole() const override { return QAccessible::EditableText; }
    QString accessibleLabel() const override { return m_fileName; }
    QString accessibleDetail() const override { return QStringLiteral("Dart code"); }
    bool isAccessibleText() const override { return true; }
    QString accessibleText() const override { return m_code; }

    QString selectedText() const;
    void selectAll();
    void clearSelection();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Position {
        int line = 0;
        int column = 0;
        friend auto operator<=>(const Position &, const Position &) = default;
    };

    // A line's glyphs in runs of one colour each. Printable ASCII lines are
    // placed from the glyph cache, a column per character; any other line is
    // shaped by a text layout, kept for measuring it.
    struct ShapedLine {
        std::unique_ptr<QTextLayout> layout;
        std::vector<std::pair<QColor, QGlyphRun>> runs;
    };

    // A handle being dragged: along which bar, from where, from which value.
    struct Drag {
        Qt::Orientation orientation;
        int from;
        int value;
    };

    QScrollBar *bar(Qt::Orientation orientation) const;
    QRect handleRect(Qt::Orientation orientation) const; // empty when nothing scrolls that way
    void paintScrollHandles(QPainter &painter) const;
    static void fillInBands(QPainter &painter, const QRect &rect, const QColor &color);
    bool pressScrollStrip(const QPoint &point); // whether the press was on a scroll strip
    void dragHandle(const QPoint &point);
    const ShapedLine &shapedLine(int line) const;
    void placeAsciiRuns(QStringView text, ShapedLine &shaped) const;
    // The cached glyphs of printable ASCII text starting at column, skipping spaces.
    void appendGlyphs(QStringView text, qsizetype column, QList<quint32> &glyphs, QList<QPointF> &positions) const;
    QGlyphRun glyphRun(QList<quint32> glyphs, QList<QPointF> positions) const;
    void shapeWithLayout(QStringView text, ShapedLine &shaped) const;
    void buildGlyphCache();
    bool fromGlyphCache(QStringView text) const;
    qreal cursorX(int line, int column) const;
    int columnAt(int line, qreal x) const;
    Position positionAt(const QPoint &viewportPoint) const;
    int codeTop() const; // y of the first code line in content coordinates
    void updateScrollBars();
    bool hasSelection() const { return m_anchor != m_cursor; }

    QString m_code;
    QString m_fileName;
    QList<QStringView> m_lines; // views into m_code
    QFont m_font;
    int m_lineHeight;
    qreal m_charWidth;
    // Glyphs of the printable ASCII characters when the font gives them all
    // one advance (m_charWidth); otherwise every line goes through a layout.
    QRawFont m_rawFont;
    std::array<quint32, 128> m_asciiGlyphs{};
    bool m_glyphCache = false;
    std::optional<QGlyphRun> m_header; // the header line from the glyph cache, when it can be
    qsizetype m_longestLine = 0;
    mutable std::unordered_map<int, std::unique_ptr<ShapedLine>> m_shaped;
    Position m_anchor, m_cursor;
    bool m_selecting = false;
    std::optional<Drag> m_drag;
};
