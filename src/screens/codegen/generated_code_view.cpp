#include "screens/codegen/generated_code_view.h"

#include "kit/icons.h"
#include "theme/app_theme.h"
#include "kit/kit.h"
#include "kit/snack_bar_host.h"
#include "kit/tab_bar.h"
#include "screens/codegen/code_display_widget.h"
#include "screens/codegen/code_view_metrics.h"

#include <QApplication>
#include <QEvent>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

namespace {

// Paints itself in the card's colour and says so, so that a new current tab
// repaints only the tab strip and not the whole card beneath it.
class TabStripBackground : public QWidget {
public:
    TabStripBackground() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter(this).fillRect(event->rect(), AppTheme::current().colors.card);
    }
};

}  // namespace

GeneratedCodeView::GeneratedCodeView(QWidget *parent)
    : Card(parent), m_tabArea(new QWidget), m_tabs(new TabBar(m_tabArea)), m_display(new CodeDisplayWidget(QString(), QString())) {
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

    body()->addWidget(buildTabStrip());

    auto *code = new QWidget;
    auto *grid = new QGridLayout(code);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_display, 0, 0);
    // Over the code's top right corner, white on the dark code background.
    m_copy = Kit::iconButton(QStringLiteral("content_copy"), QStringLiteral("Copy to clipboard"));
    m_copy->setIcon(Icons::icon(QStringLiteral("content_copy"), QColor(Qt::white)));
    connect(m_copy, &QToolButton::clicked, this, [this] {
        if (m_shownTab < 0) return;
        QApplication::clipboard()->setText(m_outputs[m_shownTab].text);
        SnackBarHost::of(this)->showMessage(QStringLiteral("Copied to clipboard"));
    });
    // Beside the strip of the vertical scroll handle, so both can be reached.
    auto *corner = new QWidget;
    auto *cornerRow = new QHBoxLayout(corner);
    cornerRow->setContentsMargins(0, 0, CodeViewMetrics::handleThickness + 2 * CodeViewMetrics::handleMargin, 0);
    cornerRow->addWidget(m_copy);
    grid->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    body()->addWidget(code, 1);
}

QWidget *GeneratedCodeView::buildTabStrip() {
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
    connect(m_tabs, &QTabBar::currentChanged, this, &GeneratedCodeView::showTab);
    connect(m_tabs, &QTabBar::currentChanged, this, &GeneratedCodeView::bringCurrentTabIntoView);
    m_scrollLeft = Kit::iconButton(QStringLiteral("chevron_left"), QStringLiteral("Earlier tabs"));
    m_scrollRight = Kit::iconButton(QStringLiteral("chevron_right"), QStringLiteral("Later tabs"));
    connect(m_scrollLeft, &QToolButton::clicked, this, [this] { slideTabsTo(m_tabOffset - m_tabArea->width() * 2 / 3); });
    connect(m_scrollRight, &QToolButton::clicked, this, [this] { slideTabsTo(m_tabOffset + m_tabArea->width() * 2 / 3); });
    auto *strip = new TabStripBackground;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_scrollLeft);
    row->addWidget(m_tabArea, 1);
    row->addWidget(m_scrollRight);
    // The bar's width changes with its titles and with the bold current tab
    // (a layout request to its parent); the room with the card's width.
    m_tabArea->installEventFilter(this);
    layoutTabs();
    return strip;
}

bool GeneratedCodeView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_tabArea && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        layoutTabs();
    return Card::eventFilter(watched, event);
}

void GeneratedCodeView::layoutTabs() {
    const QSize hint = m_tabs->sizeHint();
    m_tabArea->setMinimumHeight(hint.height());
    const int room = m_tabArea->width() + (m_scrollLeft->isHidden() ? 0 : 2 * m_scrollLeft->sizeHint().width());
    const bool overflows = hint.width() > room;
    m_scrollLeft->setVisible(overflows);
    m_scrollRight->setVisible(overflows);
    slideTabsTo(m_tabOffset);
}

void GeneratedCodeView::slideTabsTo(int offset) {
    const int barWidth = m_tabs->sizeHint().width();
    const int room = m_tabArea->width();
    m_tabOffset = std::clamp(offset, 0, std::max(0, barWidth - room));
    m_tabs->setGeometry(-m_tabOffset, 0, std::max(barWidth, room), m_tabArea->height());
    m_scrollLeft->setEnabled(m_tabOffset > 0);
    m_scrollRight->setEnabled(m_tabOffset < barWidth - room);
}

void GeneratedCodeView::bringCurrentTabIntoView() {
    const QRect tab = m_tabs->tabRect(m_tabs->currentIndex());
    if (tab.isEmpty()) return;
    if (tab.left() < m_tabOffset)
        slideTabsTo(tab.left());
    else if (tab.right() >= m_tabOffset + m_tabArea->width())
        slideTabsTo(tab.right() + 1 - m_tabArea->width());
}

void GeneratedCodeView::setOutputs(std::vector<GeneratedOutput> outputs) {
    m_outputs = std::move(outputs);
    m_scrollPositions.assign(m_outputs.size(), QPoint());
    m_shownTab = -1;
    {
        // Tabs are kept between generations; only their titles change.
        const QSignalBlocker quiet(m_tabs);
        const int count = static_cast<int>(m_outputs.size());
        while (m_tabs->count() > count) m_tabs->removeTab(m_tabs->count() - 1);
        while (m_tabs->count() < count) m_tabs->addTab(QString());
        for (int tab = 0; tab < count; ++tab)
            if (m_tabs->tabText(tab) != m_outputs[tab].displayName) m_tabs->setTabText(tab, m_outputs[tab].displayName);
        m_tabs->setCurrentIndex(0);
    }
    showTab(m_tabs->currentIndex());
    bringCurrentTabIntoView();
}

void GeneratedCodeView::showTab(int tab) {
    if (m_shownTab >= 0)
        m_scrollPositions[m_shownTab] = {m_display->horizontalScrollBar()->value(),
                                         m_display->verticalScrollBar()->value()};
    m_shownTab = tab;
    if (tab < 0) {
        m_display->setCode(QString(), QString());
        return;
    }
    const GeneratedOutput &output = m_outputs[tab];
    m_display->setCode(output.text, QStringLiteral("// ") + output.displayName.toLower() + QStringLiteral(".dart"));
    m_display->horizontalScrollBar()->setValue(m_scrollPositions[tab].x());
    m_display->verticalScrollBar()->setValue(m_scrollPositions[tab].y());
}

QString GeneratedCodeView::allText(const std::vector<GeneratedOutput> &outputs) {
    QStringList parts;
    for (const GeneratedOutput &output : outputs) parts << QStringLiteral("// ") + output.displayName + u'\n' + output.text;
    return parts.join(QStringLiteral("\n\n"));
}
