#include "screens/dashboard/widgets/project_grid.h"

#include "theme/theme_metrics.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QScrollBar>
#include <cmath>

class ProjectGrid::Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setProjects(QList<ProjectCardData> projects) {
        beginResetModel();
        m_projects = std::move(projects);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_projects.size()); }
    QVariant data(const QModelIndex &index, int role) const override {
        if (!index.isValid() || index.row() >= m_projects.size()) return {};
        const ProjectCardData &p = m_projects[index.row()];
        if (role == ProjectCard::DataRole) return QVariant::fromValue(p);
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return p.name;
        return {};
    }

private:
    QList<ProjectCardData> m_projects;
};

ProjectGrid::ProjectGrid(QWidget *parent) : QListView(parent), m_model(new Model(this)) {
    setModel(m_model);
    setItemDelegate(new ProjectCard(this));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSpacing(0);
    // Cards keep their own margin; this lines their edges up with the header.
    // The band at the bottom stays free for the floating "+" button, so the
    // last row's "See Details" can always be scrolled clear of it.
    setViewportMargins(ThemeMetrics::padding, 0, ThemeMetrics::padding, ThemeMetrics::fabClearance);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab reaches the cards: the arrows move between them, Enter opens one.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Projects"));
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QListView::clicked, this, &ProjectGrid::open);
}

void ProjectGrid::open(const QModelIndex &index) {
    emit projectOpened(index.data(ProjectCard::DataRole).value<ProjectCardData>().key);
}

void ProjectGrid::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentIndex().isValid())
        return open(currentIndex());
    QListView::keyPressEvent(event);
}

void ProjectGrid::setProjects(QList<ProjectCardData> projects) { m_model->setProjects(std::move(projects)); }

void ProjectGrid::resizeEvent(QResizeEvent *event) {
    QListView::resizeEvent(event);
    layoutCells();
}

void ProjectGrid::layoutCells() {
    // The wrapping layout keeps room for the vertical scroll bar even while it
    // is hidden; cells that use that room would wrap one column early.
    const int width = std::max(
        1, viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar()) - 2);
    m_columns = std::max(1, int(std::ceil(double(width) / ThemeMetrics::projectCardMaxWidth)));
    const int cellWidth = width / m_columns;
    const QSize cell(cellWidth, int(cellWidth / ThemeMetrics::projectCardAspect));
    if (cell != gridSize()) {
        setGridSize(cell);
        doItemsLayout();
    }
}
