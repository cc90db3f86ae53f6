/*
 * Shows generated outputs as tabs over one shared code view and copies either the current text or
 * all of them. setOutputs replaces the stored outputs and fits the tab bar to them, then showTab
 * loads one output into the view; later tab changes reach showTab through the currentChanged
 * signal. m_outputs, m_scrollPositions and the tab bar share one index, so they must change
 * together. m_shownTab names the entry whose text is on screen, or is -1 for none.
 */
#include "screens/codegen/generated_code_view.h"

#include "kit/icons.h"
#include "kit/kit.h"
#include "kit/snack_bar_host.h"
#include "kit/sliding_tab_strip.h"
#include "kit/tab_bar.h"
#include "screens/codegen/code_display_widget.h"
#include "screens/codegen/code_view_metrics.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>

GeneratedCodeView::GeneratedCodeView(QWidget *parent)
    : Card(parent), m_strip(new SlidingTabStrip), m_display(new CodeDisplayWidget(QString(), QString())) {
    auto *header = new QHBoxLayout;
    header->addWidget(Kit::label(QStringLiteral("Generated Code"), Kit::TextRole::Heading), 1);
    m_copyAll = Kit::iconButton(QStringLiteral("content_copy"), QStringLiteral("Copy all to clipboard"));
    connect(m_copyAll, &QToolButton::clicked, this, [this] {
        QApplication::clipboard()->setText(allText(m_outputs));
        SnackBarHost::of(this)->showMessage(QStringLiteral("Copied all code to clipboard"));
    });
    header->addWidget(m_copyAll);
    body()->addLayout(header);
    body()->addWidget(Kit::divider());

    connect(m_strip->tabs(), &QTabBar::currentChanged, this, &GeneratedCodeView::showTab);
    body()->addWidget(m_strip);

    auto *code = new QWidget;
    auto *grid = new QGridLayout(code);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_display, 0, 0);
    // Over the code's top right corner, white on the dark code background.
    m_copy = Kit::iconButton(QStringLiteral("content_copy"), QStringLiteral("Copy to clipboard"));
    m_copy->setIcon(Icons::icon(QStringLiteral("content_copy"), QColor(Qt::white)));
    connect(m_copy, &QToolButton::clicked, this, [this] {
        // With no outputs there is no current entry, and -1 must not index m_outputs.
        if (m_shownTab < 0) return;
        QApplication::clipboard()->setText(m_outputs[m_shownTab].text);
        SnackBarHost::of(this)->showMessage(QStringLiteral("Copied to clipboard"));
    });
    // Beside the strip of the vertical scroll handle, so both can be reached.
    auto *corner = new QWidget;
    auto *cornerRow = new QHBoxLayout(corner);
    cornerRow->setContentsMargins(0, 0, CodeViewMetrics::handleThickness + 2 * CodeViewMetrics::handleMargin, 0);
    cornerRow->addWidget(m_copy);
    // Sharing cell (0, 0) with the code view overlays the button; added later, it is stacked on
    // top.
    grid->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    body()->addWidget(code, 1);
}

void GeneratedCodeView::setOutputs(std::vector<GeneratedOutput> outputs, const QString &modelName) {
    m_outputs = std::move(outputs);
    m_modelName = modelName;
    m_scrollPositions.assign(m_outputs.size(), QPoint());
    // The view still holds the old text here; -1 keeps showTab from storing its scroll offsets
    // over the fresh zeros.
    m_shownTab = -1;
    QTabBar *tabs = m_strip->tabs();
    {
        // Tabs are kept between generations; only their titles change.
        const QSignalBlocker quiet(tabs);
        // With signals blocked, adding or removing tabs cannot call showTab while the tab count
        // and m_outputs disagree. Going from 5 outputs to 3 drops the last two tabs.
        const int count = static_cast<int>(m_outputs.size());
        while (tabs->count() > count) tabs->removeTab(tabs->count() - 1);
        while (tabs->count() < count) tabs->addTab(QString());
        for (int tab = 0; tab < count; ++tab)
            if (tabs->tabText(tab) != m_outputs[tab].displayName) tabs->setTabText(tab, m_outputs[tab].displayName);
        tabs->setCurrentIndex(0);
    }
    // Called by hand since the signal was blocked; with no tabs currentIndex is -1, which clears
    // the view.
    showTab(tabs->currentIndex());
    m_strip->bringCurrentTabIntoView();
}

void GeneratedCodeView::showTab(int tab) {
    // Must run before setCode, while the scroll bars still belong to the tab being left.
    if (m_shownTab >= 0)
        m_scrollPositions[m_shownTab] = {m_display->horizontalScrollBar()->value(),
                                         m_display->verticalScrollBar()->value()};
    m_shownTab = tab;
    if (tab < 0) {
        m_display->setCode(QString(), QString());
        return;
    }
    const GeneratedOutput &output = m_outputs[tab];
    const CodeOutput *kind = CodeOutputs::byDisplayName(output.displayName);
    m_display->setCode(output.text, QStringLiteral("// ") + CodeOutputs::fileName(*kind, m_modelName));
    // Set after setCode, since a scroll bar clamps its value to its current range, which must be
    // that of the new text.
    m_display->horizontalScrollBar()->setValue(m_scrollPositions[tab].x());
    m_display->verticalScrollBar()->setValue(m_scrollPositions[tab].y());
}

QString GeneratedCodeView::allText(const std::vector<GeneratedOutput> &outputs) {
    QStringList parts;
    for (const GeneratedOutput &output : outputs)
        parts << QStringLiteral("// ") + output.displayName + u'\n' + output.text;
    return parts.join(QStringLiteral("\n\n"));
}

QTabBar *GeneratedCodeView::tabs() const { return m_strip->tabs(); }
