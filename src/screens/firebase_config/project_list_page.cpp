/*
 * Builds a stack of two pages, a centred spinner and a column with the list above its buttons, and
 * starts on the list page.
 */
#include "screens/firebase_config/project_list_page.h"

#include "kit/circular_spinner.h"
#include "screens/firebase_config/cloud_project_list.h"
#include "theme/theme_metrics.h"

#include <QPushButton>
#include <QVBoxLayout>

ProjectListPage::ProjectListPage(CloudProjectList *list, std::initializer_list<QPushButton *> buttons, QWidget *parent)
    : QStackedWidget(parent) {
    auto *spinnerPage = new QWidget;
    (new QVBoxLayout(spinnerPage))->addWidget(new CircularSpinner, 0, Qt::AlignCenter);
    // The spinner must be added first: isLoading() and setLoading() rely on index 0 being the
    // spinner and 1 the list.
    addWidget(spinnerPage);
    auto *listPage = new QWidget;
    auto *column = new QVBoxLayout(listPage);
    column->setContentsMargins(ThemeMetrics::padding * 2, ThemeMetrics::padding, ThemeMetrics::padding * 2,
                               ThemeMetrics::padding);
    column->setSpacing(ThemeMetrics::padding);
    column->addWidget(list);
    for (QPushButton *button : buttons) {
        button->setMinimumHeight(ThemeMetrics::fieldHeight);
        column->addWidget(button);
    }
    // Takes up spare height below the buttons.
    column->addStretch();
    addWidget(listPage);
    setLoading(false);
}
