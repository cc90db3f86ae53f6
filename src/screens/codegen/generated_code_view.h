#pragma once

#include "kit/card.h"
#include "repositories/code_outputs.h"

#include <vector>

class CodeDisplayWidget;
class QTabWidget;
class QToolButton;

// "Generated Code": a card with a button that copies every output and one
// tab per output, each a CodeDisplayWidget with its own copy button. Built
// once per screen; each generation only replaces the outputs.
class GeneratedCodeView : public Card {
    Q_OBJECT
public:
    explicit GeneratedCodeView(QWidget *parent = nullptr);

    // Shows these outputs, one tab each, with the first tab current.
    void setOutputs(std::vector<GeneratedOutput> outputs);

    QTabWidget *tabs() const { return m_tabs; }
    QToolButton *copyAllButton() const { return m_copyAll; }
    CodeDisplayWidget *display(int tab) const;
    QToolButton *copyButton(int tab) const;

    // Every output as "// " + display name + line feed + text, joined by a blank line.
    static QString allText(const std::vector<GeneratedOutput> &outputs);

private:
    QWidget *buildPage(int tab);

    std::vector<GeneratedOutput> m_outputs;
    QTabWidget *m_tabs;
    QToolButton *m_copyAll;
};
