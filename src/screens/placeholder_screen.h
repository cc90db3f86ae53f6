#pragma once

#include <QWidget>

// Stands in for a screen that is not built yet: names its route.
class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    PlaceholderScreen(const QString &title, const QString &location, QWidget *parent = nullptr);
};
