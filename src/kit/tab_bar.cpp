/*
 * Paints the tabs itself and reports each change of the current tab to assistive technology.
 * Geometry still comes from QTabBar's tabRect(), so what is drawn matches where clicks land.
 */
#include "kit/tab_bar.h"

#include "kit/kit_paint.h"
#include "theme/app_theme.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr int indicatorHeight = 2;
} // namespace

TabBar::TabBar(QWidget *parent) : QTabBar(parent) {
    setDocumentMode(true);
    setDrawBase(false);
    // The index is -1 once the last tab is gone; tabText() then gives empty text, which is
    // announced as the value.
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        QAccessibleValueChangeEvent changed(this, tabText(index));
        QAccessible::updateAccessibility(&changed);
    });
}

QString TabBar::accessibleLabel() const {
    QStringList titles;
    for (int tab = 0; tab < count(); ++tab) titles << tabText(tab);
    return titles.join(QStringLiteral(", "));
}

void TabBar::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.setFont(font());
    for (int tab = 0; tab < count(); ++tab) {
        const QRect rect = tabRect(tab);
        // Tabs outside the area being repainted are skipped.
        if (!rect.intersects(event->rect())) continue;
        const bool current = tab == currentIndex();
        if (current && hasFocus()) painter.fillRect(rect, AppTheme::current().colors.selectedTint);
        KitPaint::underlinedTab(painter, rect, tabText(tab), current, indicatorHeight);
    }
}
