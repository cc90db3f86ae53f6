#pragma once

#include <QList>
#include <QWidget>
#include <vector>

class CategoryView;
class QLineEdit;
struct WidgetCategory;
struct WidgetExample;

// The searchable list of the gallery's categories and entries. It reports
// the entry the user picks; the screen tells it which one to highlight.
class WidgetSelector : public QWidget {
    Q_OBJECT
public:
    // The catalogue must outlive the selector.
    explicit WidgetSelector(const std::vector<WidgetCategory> &catalogue, QWidget *parent = nullptr);

    void setSelected(const WidgetExample *example);

    QLineEdit *searchField() const { return m_search; }
    const QList<CategoryView *> &categories() const { return m_categories; }

signals:
    void exampleSelected(const WidgetExample *example);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_search;
    QList<CategoryView *> m_categories;
};
