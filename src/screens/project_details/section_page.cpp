/*
 * Gives the page its column before the scroll area takes the page over; from then on the area owns
 * the page and keeps it as wide as the viewport.
 */
#include "screens/project_details/section_page.h"

#include "theme/theme_metrics.h"

#include <QScrollArea>
#include <QVBoxLayout>

QMargins sectionMargins() {
    return {ThemeMetrics::padding * 2, ThemeMetrics::padding, ThemeMetrics::padding * 2, ThemeMetrics::padding * 2};
}

QVBoxLayout *makeSectionPage(QScrollArea &area) {
    area.setWidgetResizable(true);
    area.setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(sectionMargins());
    area.setWidget(page);
    return column;
}
