#include "screens/settings/settings_screen.h"

#include "app_context.h"
#include "screens/dashboard/widgets/left_menu.h"
#include "screens/dashboard/widgets/screen_header.h"
#include "screens/settings/prerequisites_dashboard.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SettingsScreen::SettingsScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_prerequisites(new PrerequisitesDashboard) {
    setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new LeftMenu(context));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ScreenHeader(QStringLiteral("Settings"), *context.themeMode));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(ThemeMetrics::padding * 2, ThemeMetrics::spacing, ThemeMetrics::padding * 2,
                             ThemeMetrics::padding);
    body->addWidget(m_prerequisites);
    body->addStretch();
    column->addLayout(body, 1);
    row->addLayout(column, 1);
}
