#pragma once

#include <QWidget>

struct AppContext;
class EmptyState;
class FloatingActionButton;
class ProjectGrid;
class QLabel;
class QStackedWidget;

// The start screen: the left menu beside the header and the project area,
// which shows a spinner while the catalogue loads, "Error: " and the error
// when it failed, the empty state, or the grid of project cards. The "+"
// button opens the create-project screen.
class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreen(AppContext &context, QWidget *parent = nullptr);

    ProjectGrid *grid() const { return m_grid; }
    EmptyState *emptyState() const { return m_empty; }
    FloatingActionButton *addButton() const { return m_add; }
    QWidget *currentArea() const;

private:
    void refresh();

    AppContext &m_context;
    QStackedWidget *m_area;
    QWidget *m_loading;
    QLabel *m_error;
    EmptyState *m_empty;
    ProjectGrid *m_grid;
    FloatingActionButton *m_add;
};
