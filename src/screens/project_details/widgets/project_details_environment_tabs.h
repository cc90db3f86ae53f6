#pragma once

#include "models/environment.h"
#include "screens/project_details/widgets/underline_tab_bar.h"

// The workspace's environment tabs: "Development" (dev) and "Production"
// (prod). A click asks for that environment, also when it is already chosen.
class ProjectDetailsEnvironmentTabs : public UnderlineTabBar {
    Q_OBJECT
public:
    explicit ProjectDetailsEnvironmentTabs(QWidget *parent = nullptr);

    Environment environment() const;
    void setEnvironment(Environment environment);

signals:
    void environmentClicked(Environment environment);
};
