#pragma once

#include "kit/accessible_element.h"

#include <QAbstractScrollArea>
#include <QPointer>

class TerminalLog;

// The scrolling body of the terminal panel: one item per log entry, in log
// order, each in the colour of its content, in a monospaced font. Only the
// rows in view are laid out and painted, so the cost of a frame does not grow
// with the log. Text is selectable with the mouse (across entries), copied
// with the keyboard shortcut or the context menu. Lines are not wrapped: a
// long line scrolls sideways, so the height of the log never depends on the width.
// Assistive technology reads it as a read-only text named "Terminal output".
class TerminalLogView : public QAbstractScrollArea, public AccessibleElement {
    Q_OBJECT
public:
    explicit TerminalLogView(TerminalLog *log, QWidget *parent = nullptr);

    int lineHeight() const { return m_lineHeight; }
    // The selected text, lines joined with "\n".
    QString selectedText() const;
    void selectAll();
    void copy() const;

    // Keeps the scroll range in step with the log (called when it changes).
    void updateGeometries();

    QAccessible::Role accessibleRole() const override { return QAccessible::EditableText; }
    QString accessibleLabel() const override { return QStringLiteral("Terminal output"); }
    bool isAccessibleText() const override { return true; }
    QString accessibleText() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // A place in the text: a line of the whole log and a character in it.
    struct Position {
        qsizetype line = 0;
        qsizetype column = 0;
        auto operator<=>(const Position &) const = default;
    };

    Position positionAt(const QPoint &point) const;
    QString lineText(qsizetype line) const;
    bool hasSelection() const { return m_anchor != m_cursor; }

    QPointer<TerminalLog> m_log;
    int m_lineHeight;
    int m_padding;
    Position m_anchor;
    Position m_cursor;
    bool m_geometryPending = false;
};
