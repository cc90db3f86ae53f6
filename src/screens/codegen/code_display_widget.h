#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QStringView>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QTextLayout;

// One generated file, read-only: the header line (fileName) in the comment
// colour over the code, syntax-coloured by CodeSpans on the dark code
// background, in a monospace font with a line height of 1.5. Text can be
// selected with the mouse (double click selects a line's word, Ctrl+A all)
// and copied with Ctrl+C; the text is never changed. Only the lines in view
// are coloured and laid out, so large files open and scroll at once.
class CodeDisplayWidget : public QAbstractScrollArea {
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

    // A line laid out once, with its glyphs in runs of one colour each.
    struct ShapedLine {
        std::unique_ptr<QTextLayout> layout;
        std::vector<std::pair<QColor, QGlyphRun>> runs;
    };

    const ShapedLine &shapedLine(int line) const;
    Position positionAt(const QPoint &viewportPoint) const;
    int codeTop() const;  // y of the first code line in content coordinates
    void updateScrollBars();
    bool hasSelection() const { return m_anchor != m_cursor; }

    QString m_code;
    QString m_fileName;
    QList<QStringView> m_lines;  // views into m_code
    QFont m_font;
    int m_lineHeight;
    qreal m_charWidth;
    qsizetype m_longestLine = 0;
    mutable std::unordered_map<int, std::unique_ptr<ShapedLine>> m_shaped;
    Position m_anchor, m_cursor;
    bool m_selecting = false;
};
