#pragma once

#include <QWidget>

// What the dashboard shows without projects: "No Projects Created" and a
// "Create New Project" button.
class EmptyState : public QWidget {
    Q_OBJECT
public:
    explicit EmptyState(QWidget *parent = nullptr);

signals:
    void createRequested();
};
