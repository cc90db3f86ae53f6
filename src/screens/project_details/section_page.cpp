#include "screens/project_details/section_page.h"

#include "theme/theme_metrics.h"

#include <QScrollArea>
#include <QVBoxLayout>

QVBoxLayout *makeSectionPage(QScrollArea &area) {
    area.setWidgetResizable(true);
    area.setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(ThemeMetrics::padding * 2, ThemeMetrics::padding, ThemeMetrics::padding * 2,
                               ThemeMetrics::padding * 2);
    area.setWidget(page);
    return column;
}
