/*
 * Scrolls a tab bar by moving it inside a narrower parent widget that clips it. m_tabOffset holds
 * the position, and slideTabsTo() is the one place that changes it, keeping it in range and
 * updating the chevrons. layoutTabs() decides whether the chevrons are needed and runs whenever
 * the tab area is resized or the bar asks for a new layout.
 */
#include "kit/sliding_tab_strip.h"

#include "kit/kit.h"
#include "kit/tab_bar.h"
#include "theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

SlidingTabStrip::SlidingTabStrip(QWidget *parent)
    : QWidget(parent), m_tabArea(new QWidget), m_tabs(new TabBar(m_tabArea)) {
    // Qt then skips painting what lies beneath, so paintEvent() must fill the whole exposed
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
    connect(m_tabs, &QTabBar::currentChanged, this, &SlidingTabStrip::bringCurrentTabIntoView);
    m_scrollLeft = Kit::iconButton(QStringLiteral("chevron_left"), QStringLiteral("Earlier tabs"));
    m_scrollRight = Kit::iconButton(QStringLiteral("chevron_right"), QStringLiteral("Later tabs"));
    connect(m_scrollLeft, &QToolButton::clicked, this,
            [this] { slideTabsTo(m_tabOffset - m_tabArea->width() * 2 / 3); });
    connect(m_scrollRight, &QToolButton::clicked, this,
            [this] { slideTabsTo(m_tabOffset + m_tabArea->width() * 2 / 3); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_scrollLeft);
    row->addWidget(m_tabArea, 1);
    row->addWidget(m_scrollRight);
    // The bar's width changes with its titles (a layout request to its
    // parent); the room with the strip's width.
    m_tabArea->installEventFilter(this);
    layoutTabs();
}

bool SlidingTabStrip::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_tabArea && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        layoutTabs();
    return QWidget::eventFilter(watched, event);
}

void SlidingTabStrip::paintEvent(QPaintEvent *event) {
    QPainter(this).fillRect(event->rect(), AppTheme::current().colors.card);
}

void SlidingTabStrip::layoutTabs() {
    const QSize hint = m_tabs->sizeHint();
    // The tab area has no layout of its own, so the bar's height has to be passed on by hand.
    m_tabArea->setMinimumHeight(hint.height());
    // Measures the room as if the chevrons were hidden, so the answer does not depend on their
    // present state. With a 300 px strip and 40 px chevrons the area is 220 wide, and 220 + 80
    // gives 300: tabs of 250 px fit, and the chevrons go away instead of staying because 250
    // exceeds 220.
    const int room = m_tabArea->width() + (m_scrollLeft->isHidden() ? 0 : 2 * m_scrollLeft->sizeHint().width());
    const bool overflows = hint.width() > room;
    m_scrollLeft->setVisible(overflows);
    m_scrollRight->setVisible(overflows);
    // The old offset may be out of range for the new widths, so it is clamped again.
    slideTabsTo(m_tabOffset);
}

void SlidingTabStrip::slideTabsTo(int offset) {
    const int barWidth = m_tabs->sizeHint().width();
    const int room = m_tabArea->width();
    // A 500 px bar in 200 px of room can slide from 0 to 300. The inner max keeps the upper bound
    // from going negative when the bar is narrower than the room.
    m_tabOffset = std::clamp(offset, 0, std::max(0, barWidth - room));
    m_tabs->setGeometry(-m_tabOffset, 0, std::max(barWidth, room), m_tabArea->height());
    m_scrollLeft->setEnabled(m_tabOffset > 0);
    m_scrollRight->setEnabled(m_tabOffset < barWidth - room);
}

void SlidingTabStrip::bringCurrentTabIntoView() {
    const QRect tab = m_tabs->tabRect(m_tabs->currentIndex());
    // Without a current tab the rectangle is empty and nothing moves.
    if (tab.isEmpty()) return;
    // Slides only as far as needed. QRect::right() is the last pixel inside, hence the + 1: a tab
    // covering 280 to 379 in 200 px of room gives offset 180.
    if (tab.left() < m_tabOffset)
        slideTabsTo(tab.left());
    else if (tab.right() >= m_tabOffset + m_tabArea->width())
        slideTabsTo(tab.right() + 1 - m_tabArea->width());
}
