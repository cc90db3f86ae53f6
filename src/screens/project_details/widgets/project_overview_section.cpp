#include "screens/project_details/widgets/project_overview_section.h"

#include "screens/project_details/section_context.h"
#include "screens/project_details/widgets/project_icons_card.h"
#include "screens/project_details/widgets/project_info_card.h"
#include "services/app_context.h"
#include "theme/theme_metrics.h"

#include <QVBoxLayout>

ProjectOverviewSection::ProjectOverviewSection(const SectionContext &context, QWidget *parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(ThemeMetrics::padding * 2, ThemeMetrics::padding, ThemeMetrics::padding * 2,
                               ThemeMetrics::padding * 2);
    column->setSpacing(ThemeMetrics::padding);
    column->addWidget(new ProjectInfoCard(*context.project));
    column->addWidget(new ProjectIconsCard(*context.project, context.app.settings.documentsDir));
    column->addStretch();
    setWidget(page);
}
