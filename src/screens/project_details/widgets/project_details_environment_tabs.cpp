/*
 * Translates between tab positions and environments, so callers need no indexes. A click is only
 * reported; the chosen tab moves when setEnvironment is called.
 */
#include "screens/project_details/widgets/project_details_environment_tabs.h"

ProjectDetailsEnvironmentTabs::ProjectDetailsEnvironmentTabs(QWidget *parent)
    : UnderlineTabBar({QStringLiteral("Development"), QStringLiteral("Production")}, parent) {
    setAccessibleName(QStringLiteral("Environment"));
    connect(this, &UnderlineTabBar::tabClicked, this,
            [this](int index) { emit environmentClicked(kEnvironments[index]); });
}

Environment ProjectDetailsEnvironmentTabs::environment() const { return kEnvironments[currentIndex()]; }

// Any value other than Prod selects the first tab.
void ProjectDetailsEnvironmentTabs::setEnvironment(Environment environment) {
    setCurrentIndex(environment == Environment::Prod ? 1 : 0);
}
