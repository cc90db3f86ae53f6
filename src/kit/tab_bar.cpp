#include "kit/tab_bar.h"

#include "theme/app_theme.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr int indicatorHeight = 2;
}  // namespace

TabBar::TabBar(QWidget *parent) : QTabBar(parent) {
    setDocumentMode(true);
    setDrawBase(false);
}

void TabBar::paintEvent(QPaintEvent *event) {
    const ThemeColors &colors = AppTheme::current().colors;
    QPainter painter(this);
    painter.setFont(font());
    for (int tab = 0; tab < count(); ++tab) {
        const QRect rect = tabRect(tab);
        if (!rect.intersects(event->rect())) continue;
        const bool current = tab == currentIndex();
        if (current && hasFocus()) painter.fillRect(rect, colors.selectedTint);
        painter.setPen(!isTabEnabled(tab) ? colors.divider : current ? colors.secondary : colors.mutedText);
        painter.drawText(rect.adjusted(0, 0, 0, -indicatorHeight), Qt::AlignCenter | Qt::TextShowMnemonic, tabText(tab));
        if (current)
            painter.fillRect(QRect(rect.left(), rect.bottom() + 1 - indicatorHeight, rect.width(), indicatorHeight),
                             colors.secondary);
    }
}
