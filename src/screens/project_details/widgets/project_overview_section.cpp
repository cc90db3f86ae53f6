/*
 * Stacks the information card above the icons card in a scrolling page. Both read the project
 * while they are constructed, so the context is needed only during this constructor and the page
 * shows the project as it was then.
 */
#include "screens/project_details/widgets/project_overview_section.h"

#include "screens/project_details/section_page.h"
#include "screens/project_details/section_context.h"
#include "screens/project_details/widgets/project_icons_card.h"
#include "screens/project_details/widgets/project_info_card.h"
#include "services/app_context.h"
#include "theme/theme_metrics.h"

#include <QVBoxLayout>

ProjectOverviewSection::ProjectOverviewSection(const SectionContext &context, QWidget *parent) : QScrollArea(parent) {
    QVBoxLayout *column = makeSectionPage(*this);
    column->setSpacing(ThemeMetrics::padding);
    column->addWidget(new ProjectInfoCard(*context.project));
    column->addWidget(new ProjectIconsCard(*context.project, context.app.settings.documentsDir));
    column->addStretch();
}
