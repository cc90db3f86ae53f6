#include "screens/project_details/widgets/project_details_environment_tabs.h"

namespace {

const QString kEnvironments[] = {QStringLiteral("dev"), QStringLiteral("prod")};

} // namespace

ProjectDetailsEnvironmentTabs::ProjectDetailsEnvironmentTabs(QWidget *parent)
    : UnderlineTabBar({QStringLiteral("Development"), QStringLiteral("Production")}, parent) {
    setAccessibleName(QStringLiteral("Environment"));
    connect(this, &UnderlineTabBar::tabClicked, this,
            [this](int index) { emit environmentClicked(kEnvironments[index]); });
}

QString ProjectDetailsEnvironmentTabs::environment() const { return kEnvironments[currentIndex()]; }

void ProjectDetailsEnvironmentTabs::setEnvironment(const QString &environment) {
    setCurrentIndex(environment == kEnvironments[1] ? 1 : 0);
}
