#pragma once

#include <QTabBar>

// Flat Material tabs: titles in the muted text colour, the current one in
// the secondary colour over a 2 px line, and a light tint behind it while
// the bar has keyboard focus. The tabs' sizes come from the application's
// style sheet (its tab padding); the painting is done here in one pass,
// because the style sheet's own path lays every title out again, elides it
// and looks its rules up at each paint, which a strip repainted at every
// tab switch paid many times over.
class TabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TabBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
