#pragma once

#include <QList>
#include <QWidget>

class ExampleRow;
class PressTracker;
struct WidgetCategory;
struct WidgetExample;

// One category of the selector: a header row that opens and closes it, and
// a row per entry that matches the search. It keeps its own expanded flag
// across searches, and hides itself while a search matches none of its
// entries.
class CategoryView : public QWidget {
    Q_OBJECT
public:
    explicit CategoryView(const WidgetCategory &category, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void toggle();
    // Shows the entries whose title or description contains `search`,
    // ignoring case; an empty search shows them all.
    void setSearch(const QString &search);
    void setSelected(const WidgetExample *example);

    QString name() const;
    // The rows currently shown (expanded and matching).
    QList<ExampleRow *> visibleRows() const;
    QWidget *header() const { return m_header; }

signals:
    void exampleSelected(const WidgetExample *example);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyVisibility();

    const WidgetCategory &m_category;
    QWidget *m_header;
    PressTracker *m_tracker;
    QList<ExampleRow *> m_rows;
    QList<bool> m_matches;
    bool m_expanded = true;
};
