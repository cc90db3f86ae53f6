/*
 * Puts the prerequisites dashboard, with margins around it, into the column that the shared menu
 * frame returns. The dashboard starts without a parent and gets one through the layouts; its
 * stretch of 1 gives it the spare height.
 */
#include "screens/settings/settings_screen.h"

#include "services/app_context.h"
#include "screens/dashboard/widgets/menu_screen_frame.h"
#include "screens/settings/prerequisites_dashboard.h"
#include "theme/theme_metrics.h"

#include <QVBoxLayout>

SettingsScreen::SettingsScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_prerequisites(new PrerequisitesDashboard) {
    QVBoxLayout *column = buildMenuScreenFrame(this, context, QStringLiteral("Settings"));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(ThemeMetrics::padding * 2, ThemeMetrics::spacing, ThemeMetrics::padding * 2,
                             ThemeMetrics::padding);
    body->addWidget(m_prerequisites, 1);
    column->addLayout(body, 1);
}
