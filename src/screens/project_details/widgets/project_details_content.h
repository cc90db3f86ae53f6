#pragma once

#include "models/environment.h"
#include "models/project.h"

#include <QPointer>
#include <QWidget>

struct AppContext;

// The workspace's content area: the widget of one section, built through
// the section table. A section is rebuilt only when its id changes or, for
// a section that takes the environment, when the environment changes; its
// state is otherwise kept. A section without a factory shows a plain
// placeholder, an unknown id "Section not found".
class ProjectDetailsContent : public QWidget {
    Q_OBJECT
public:
    ProjectDetailsContent(AppContext &context, ProjectPtr project, QWidget *parent = nullptr);

    void showSection(const QString &id, Environment environment);
    QWidget *sectionWidget() const { return m_section; }

private:
    AppContext &m_context;
    ProjectPtr m_project;
    QString m_shownKey;
    QPointer<QWidget> m_section;
};
