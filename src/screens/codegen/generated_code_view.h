#pragma once

#include "kit/card.h"
#include "repositories/code_outputs.h"

#include <vector>

class CodeDisplayWidget;
class QTabWidget;
class QToolButton;

// "Generated Code": a card with a button that copies every output and one
// tab per output, each a CodeDisplayWidget with its own copy button.
class GeneratedCodeView : public Card {
    Q_OBJECT
public:
    explicit GeneratedCodeView(std::vector<GeneratedOutput> outputs, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    QToolButton *copyAllButton() const { return m_copyAll; }
    CodeDisplayWidget *display(int tab) const;
    QToolButton *copyButton(int tab) const;

    // Every output as "// " + display name + line feed + text, joined by a blank line.
    static QString allText(const std::vector<GeneratedOutput> &outputs);

private:
    std::vector<GeneratedOutput> m_outputs;
    QTabWidget *m_tabs;
    QToolButton *m_copyAll;
};
