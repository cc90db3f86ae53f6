#pragma once

#include <QWidget>

class PressTracker;
struct WidgetExample;

// One entry of the selector: title, description (at most two lines) and a
// chevron; highlighted while it is the selected entry.
class ExampleRow : public QWidget {
    Q_OBJECT
public:
    explicit ExampleRow(const WidgetExample &example, QWidget *parent = nullptr);

    const WidgetExample &example() const { return m_example; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void clicked(const WidgetExample *example);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textWidth(int width) const;

    const WidgetExample &m_example;
    PressTracker *m_tracker;
    bool m_selected = false;
};
