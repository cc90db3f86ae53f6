#pragma once

#include <QWidget>

class QToolButton;

// The workspace's header: the project's name in bold and a close cross that
// emits closeRequested.
class ProjectDetailsAppBar : public QWidget {
    Q_OBJECT
public:
    explicit ProjectDetailsAppBar(const QString &projectName, QWidget *parent = nullptr);

    QToolButton *closeButton() const { return m_close; }

signals:
    void closeRequested();

private:
    QToolButton *m_close;
};
