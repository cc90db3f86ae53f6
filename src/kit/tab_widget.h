#pragma once

#include <QTabWidget>

// Pages under the kit's flat tabs (TabBar), without a frame around them.
class TabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit TabWidget(QWidget *parent = nullptr);
};
