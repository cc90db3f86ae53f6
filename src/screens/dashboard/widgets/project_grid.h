#pragma once

#include "screens/dashboard/widgets/project_card.h"

#include <QAbstractListModel>
#include <QListView>

// The cards of all projects, in list order: as many columns as fit with cells
// at most 350 px wide, each cell 1.1 times as wide as high. Only the cards in
// view are painted, so a thousand projects scroll as smoothly as ten. Tab
// reaches the cards: the arrow keys move between them (the current one
// ringed), Enter or Space opens it.
class ProjectGrid : public QListView {
    Q_OBJECT
public:
    explicit ProjectGrid(QWidget *parent = nullptr);

    void setProjects(QList<ProjectCardData> projects);
    int columnCount() const { return m_columns; }
    QSize cellSize() const { return gridSize(); }

signals:
    // A click anywhere on a card, "See Details" included, or Enter.
    void projectOpened(int key);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Model;
    void layoutCells();
    void open(const QModelIndex &index);

    Model *m_model;
    int m_columns = 1;
};
