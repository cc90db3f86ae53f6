/*
 * Installs the kit's TabBar first, since QTabWidget needs it before any tab is added.
 */
#include "kit/tab_widget.h"

#include "kit/tab_bar.h"

TabWidget::TabWidget(QWidget *parent) : QTabWidget(parent) {
    setTabBar(new TabBar);
    setDocumentMode(true);
}
