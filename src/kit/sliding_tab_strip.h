#pragma once

#include <QWidget>

class TabBar;
class QToolButton;

// A row of tabs on a card that keep their full titles: when they need more
// room than the row has they slide, chevron buttons at both ends scroll
// them by two thirds of the room, and the current tab is always brought
// into view. Paints itself in the card's colour, so that a new current tab
// repaints only the strip and not the card beneath it.
class SlidingTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit SlidingTabStrip(QWidget *parent = nullptr);

    TabBar *tabs() const { return m_tabs; }
    // Shown while the tabs overflow.
    QToolButton *scrollLeftButton() const { return m_scrollLeft; }
    QToolButton *scrollRightButton() const { return m_scrollRight; }
    // The room the tabs slide in.
    QWidget *tabArea() const { return m_tabArea; }

    // For a current tab set while the bar's signals were blocked.
    void bringCurrentTabIntoView();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutTabs();
    void slideTabsTo(int offset);

    QWidget *m_tabArea; // clips the tab bar, which slides inside it
    TabBar *m_tabs;
    QToolButton *m_scrollLeft;
    QToolButton *m_scrollRight;
    int m_tabOffset = 0; // how far the tabs are slid to the left
};
