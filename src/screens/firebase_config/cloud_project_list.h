#pragma once

#include "kit/card.h"

#include <nlohmann/json.hpp>

class ListTile;
class QLabel;
class QScrollArea;

// The project rows of the picker's tabs in a rounded box no taller than 65 %
// of the window, scrolling inside it. Title "Firebase": rows show
// `displayName` and `projectId` and can be selected. Title "GCP": rows show
// `name` and `projectId`, and a row whose `labels` is false carries "Add
// Firebase". Without rows: "No <title> projects found". A failed listing
// keeps the rows and shows "Could not load the <title> projects: <error>"
// above them until the next successful one.
class CloudProjectList : public Card {
    Q_OBJECT
public:
    explicit CloudProjectList(const QString &title, QWidget *parent = nullptr);

    void setProjects(const nlohmann::ordered_json &projects);
    void setLoadError(const QString &error);
    QString loadError() const;
    void setSelectedProjectId(const QString &projectId);
    QList<ListTile *> rows() const { return m_rows; }
    ListTile *row(const QString &projectId) const;

protected:
    void showEvent(QShowEvent *event) override;

signals:
    void projectTapped(const QString &projectId, const nlohmann::ordered_json &project);
    void addFirebaseRequested(const QString &projectId, const QString &name);

private:
    void limitHeight();

    QString m_title;
    QLabel *m_error;
    QLabel *m_empty = nullptr;
    QScrollArea *m_scroll;
    QWidget *m_rowsBox;
    QList<ListTile *> m_rows;
    QString m_selected;
};
