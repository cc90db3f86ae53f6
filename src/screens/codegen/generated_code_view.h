#pragma once

#include "kit/card.h"
#include "repositories/code_outputs.h"

#include <QPoint>
#include <vector>

class CodeDisplayWidget;
class SlidingTabStrip;
class QTabBar;
class QToolButton;

// "Generated Code": a card with a button that copies every output, a tab per
// output, and under the tabs one CodeDisplayWidget showing the current tab's
// output with a button that copies it alone. Switching tabs only swaps the
// text of that one view (each tab keeps its scroll position), so a
// generation costs one code view whatever the number of outputs. The tabs
// slide when they need more room than the card has. Built once per screen;
// each generation only replaces the outputs.
class GeneratedCodeView : public Card {
    Q_OBJECT
public:
    explicit GeneratedCodeView(QWidget *parent = nullptr);

    // Shows these outputs of the model, one tab each, with the first tab
    // current and every tab scrolled to its top. Each is headed by the name
    // of the file it is exported to.
    void setOutputs(std::vector<GeneratedOutput> outputs, const QString &modelName);

    QTabBar *tabs() const;
    QToolButton *copyAllButton() const { return m_copyAll; }
    // The view of the current tab's output, and the button that copies it.
    CodeDisplayWidget *display() const { return m_display; }
    QToolButton *copyButton() const { return m_copy; }
    SlidingTabStrip *tabStrip() const { return m_strip; }

    // Every output as "// " + display name + line feed + text, joined by a blank line.
    static QString allText(const std::vector<GeneratedOutput> &outputs);

private:
    void showTab(int tab);

    std::vector<GeneratedOutput> m_outputs;
    QString m_modelName;
    std::vector<QPoint> m_scrollPositions; // per tab, while another tab is shown
    int m_shownTab = -1;
    SlidingTabStrip *m_strip;
    CodeDisplayWidget *m_display;
    QToolButton *m_copyAll;
    QToolButton *m_copy;
};
