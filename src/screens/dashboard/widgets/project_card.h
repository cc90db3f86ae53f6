#pragma once

#include <QString>
#include <QStyledItemDelegate>

// What one card shows of a project.
struct ProjectCardData {
    int key = -1;
    QString name;
    QString bundleId;
    QString path;
    QString devFirebaseProjectId; // empty: "Not set"
    QString prodFirebaseProjectId;
};
Q_DECLARE_METATYPE(ProjectCardData)

// Paints one project as a card of the grid: header with folder icon, name and
// bundle id; the Path / Dev Firebase / Prod Firebase rows; "See Details" at the
// bottom right. Every text is one line cut with an ellipsis, so a long name
// never makes the card grow.
class ProjectCard : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int DataRole = Qt::UserRole + 1;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The lines the card shows at a given card width, elided as painted:
    // name, bundle id, then the three rows as "Label: value".
    static QStringList visibleTexts(const ProjectCardData &project, int cardWidth);
    // Where "See Details" is painted in a cell.
    static QRect detailsRect(const QRect &cell);
};
