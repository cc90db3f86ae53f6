#pragma once

#include <QWidget>

// The head of the dashboard's and the workspace's left menus: the logo,
// "Pendrel" with its "Pre-Beta" badge above the name's end, and a divider.
class BrandHeader : public QWidget {
    Q_OBJECT
public:
    explicit BrandHeader(QWidget *parent = nullptr);
};
