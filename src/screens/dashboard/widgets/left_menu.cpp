/*
 * Builds the side menu and starts the Google connection check, once by itself after the first show
 * and again on each click of the check button. Menu entries are made by addItem(), which ties each
 * one to a router location and marks the one matching the current location. That mark is set at
 * construction and not updated here afterwards.
 */
#include "screens/dashboard/widgets/left_menu.h"

#include "services/app_context.h"
#include "kit/badge.h"
#include "kit/kit.h"
#include "kit/list_tile.h"
#include "kit/router.h"
#include "services/connection_check.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"
#include "widgets/brand_header.h"
#include "widgets/google_connect_button.h"

#include <QFrame>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

LeftMenu::LeftMenu(AppContext &context, QWidget *parent) : QWidget(parent), m_context(context) {
    setFixedWidth(ThemeMetrics::leftMenuWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(ThemeMetrics::spacing, 20, ThemeMetrics::spacing, ThemeMetrics::padding);
    column->setSpacing(4);

    column->addWidget(new BrandHeader);
    column->addSpacing(ThemeMetrics::spacing);
    addItem(QStringLiteral("dashboard"), QStringLiteral("Dashboard"), QStringLiteral("/"));
    // An empty location leaves the entry neither clickable nor selected.
    addItem(QStringLiteral("analytics"), QStringLiteral("Analytics"), QString())
        ->setTrailing(new Badge(QStringLiteral("Coming Soon")));
    addItem(QStringLiteral("settings"), QStringLiteral("Settings"), QStringLiteral("/settings"));
    for (ListTile *item : m_items) column->addWidget(item);
    column->addSpacing(ThemeMetrics::spacing);
    column->addWidget(Kit::divider());
    column->addSpacing(ThemeMetrics::spacing);
    column->addWidget(new GoogleConnectButton(context));
    column->addStretch(1);

    auto *check =
        Kit::button(QStringLiteral("Check Google Connection"), Kit::ButtonKind::Outlined, QStringLiteral("sync"));
    check->setCursor(Qt::PointingHandCursor);
    connect(check, &QPushButton::clicked, this, &LeftMenu::checkConnection);
    column->addWidget(check);
}

void LeftMenu::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The check of a new menu starts once it is on screen, so that the window
    // is there first and any dialog it raises comes over it.
    if (m_checkStarted) return;
    m_checkStarted = true;
    // A zero timer runs the check from the event loop, after this show event has been handled.
    QTimer::singleShot(0, this, &LeftMenu::checkConnection);
}

// Titles are compared exactly, and null is returned when none matches.
ListTile *LeftMenu::item(const QString &label) const {
    for (ListTile *item : m_items)
        if (item->title() == label) return item;
    return nullptr;
}

ListTile *LeftMenu::addItem(const QString &icon, const QString &label, const QString &location) {
    auto *item = new ListTile(icon, label);
    const QString current = m_context.router ? m_context.router->location() : QString();
    // The query is cut off before comparing, so "/settings?tab=1" selects "/settings". The rest
    // must match in full: "/project/7" selects no entry.
    item->setSelected(!location.isEmpty() && current.section(u'?', 0, 0) == location);
    if (!location.isEmpty()) {
        item->setClickable(true);
        connect(item, &ListTile::clicked, this, [this, location] { m_context.router->go(location); });
    }
    m_items << item;
    return item;
}

// The check gets a QPointer, which turns null if the menu is destroyed in the meantime.
void LeftMenu::checkConnection() { runConnectionCheck(m_context.google(), QPointer<QObject>(this)); }

void LeftMenu::paintEvent(QPaintEvent *) {
    // The colour is fetched at each paint, so a repaint after a theme change picks up the new one.
    QPainter(this).fillRect(rect(), AppTheme::current().colors.leftMenuBackground);
}
