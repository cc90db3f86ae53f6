#pragma once

#include "kit/card.h"
#include "repositories/code_outputs.h"

#include <QPoint>
#include <vector>

class CodeDisplayWidget;
class QTabBar;
class QToolButton;

// "Generated Code": a card with a button that copies every output, a tab per
// output, and under the tabs one CodeDisplayWidget showing the current tab's
// output with a button that copies it alone. Switching tabs only swaps the
// text of that one view (each tab keeps its scroll position), so a
// generation costs one code view whatever the number of outputs. Tabs keep
// their full titles: when they need more room than the card has they slide,
// chevron buttons at both ends scroll them, and the current tab is always
// brought into view. Built once per screen; each generation only replaces
// the outputs.
class GeneratedCodeView : public Card {
    Q_OBJECT
public:
    explicit GeneratedCodeView(QWidget *parent = nullptr);

    // Shows these outputs, one tab each, with the first tab current and every
    // tab scrolled to its top.
    void setOutputs(std::vector<GeneratedOutput> outputs);

    QTabBar *tabs() const { return m_tabs; }
    QToolButton *copyAllButton() const { return m_copyAll; }
    // The view of the current tab's output, and the button that copies it.
    CodeDisplayWidget *display() const { return m_display; }
    QToolButton *copyButton() const { return m_copy; }
    // The buttons that slide the tabs, shown while the tabs overflow; the
    // room the tabs are shown in.
    QToolButton *scrollTabsLeftButton() const { return m_scrollLeft; }
    QToolButton *scrollTabsRightButton() const { return m_scrollRight; }
    QWidget *tabArea() const { return m_tabArea; }

    // Every output as "// " + display name + line feed + text, joined by a blank line.
    static QString allText(const std::vector<GeneratedOutput> &outputs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTabStrip();
    void showTab(int tab);
    void layoutTabs();
    void slideTabsTo(int offset);
    void bringCurrentTabIntoView();

    std::vector<GeneratedOutput> m_outputs;
    std::vector<QPoint> m_scrollPositions;  // per tab, while another tab is shown
    int m_shownTab = -1;
    QWidget *m_tabArea;  // clips the tab bar, which slides inside it
    QTabBar *m_tabs;
    QToolButton *m_scrollLeft;
    QToolButton *m_scrollRight;
    int m_tabOffset = 0;  // how far the tabs are slid to the left
    CodeDisplayWidget *m_display;
    QToolButton *m_copyAll;
    QToolButton *m_copy;
};
