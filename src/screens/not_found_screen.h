#pragma once

#include <QWidget>

// What a location that names no page shows: the location and a way home.
class NotFoundScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundScreen(const QString &location, QWidget *parent = nullptr);

signals:
    void homeRequested();
};
