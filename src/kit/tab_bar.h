#pragma once

#include "kit/accessible_element.h"

#include <QTabBar>

// Flat Material tabs: titles in the muted text colour, the current one in
// the secondary colour over a 2 px line, and a light tint behind it while
// the bar has keyboard focus. The tabs' sizes come from the application's
// style sheet (its tab padding); the painting is done here in one pass,
// because the style sheet's own path lays every title out again, elides it
// and looks its rules up at each paint, which a strip repainted at every
// tab switch paid many times over. Assistive technology sees a page tab
// list (named by its tabs unless it has an accessible name) whose value is
// the current tab, with a page tab per tab, the current one selected.
class TabBar : public QTabBar, public AccessibleElement {
    Q_OBJECT
public:
    explicit TabBar(QWidget *parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::PageTabList; }
    QString accessibleLabel() const override;
    QString accessibleValue() const override { return tabText(currentIndex()); }
    int accessibleItemCount() const override { return count(); }
    QString accessibleItemText(int index) const override { return tabText(index); }
    QRect accessibleItemRect(int index) const override { return tabRect(index); }
    bool isAccessibleItemSelected(int index) const override { return index == currentIndex(); }
    void pressAccessibleItem(int index) override { setCurrentIndex(index); }

protected:
    void paintEvent(QPaintEvent *event) override;
};
