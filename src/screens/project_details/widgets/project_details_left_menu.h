#pragma once

#include <QWidget>

class ListTile;
class QPushButton;

// The workspace's menu, as wide as the dashboard's and on the same
// background: the brand header, one entry per section with a menu label (in
// table order, "Demo" badges included), then at the bottom "Generate Code"
// and "Delete Project". The entry of the selected section is drawn selected;
// "Generate Code" selects a section that has no entry.
class ProjectDetailsLeftMenu : public QWidget {
    Q_OBJECT
public:
    explicit ProjectDetailsLeftMenu(QWidget *parent = nullptr);

    void setSelectedSection(const QString &id);
    ListTile *entry(const QString &label) const;
    QPushButton *generateCodeButton() const { return m_generate; }
    QPushButton *deleteButton() const { return m_delete; }

signals:
    void sectionClicked(const QString &id);
    void deleteClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QPair<QString, ListTile *>> m_entries;
    QPushButton *m_generate;
    QPushButton *m_delete;
};
