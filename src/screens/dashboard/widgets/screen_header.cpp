/*
 * Puts the title and the theme button in one row. A click only asks the notifier for the other
 * look; the button itself changes when modeChanged comes back and refresh reads the current theme.
 * Icon, tooltip and accessible name thus follow the theme in force, not the click.
 */
#include "screens/dashboard/widgets/screen_header.h"

#include "kit/icons.h"
#include "kit/kit.h"
#include "providers/theme_provider.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QToolButton>

// The notifier is kept by reference and must outlive the header.
ScreenHeader::ScreenHeader(const QString &title, ThemeModeNotifier &themeMode, QWidget *parent)
    : QWidget(parent), m_themeMode(themeMode), m_themeButton(Kit::iconButton(QString(), QString())) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(ThemeMetrics::padding * 2, 20, ThemeMetrics::padding * 2, ThemeMetrics::spacing);
    row->addWidget(Kit::label(title, Kit::TextRole::Title));
    row->addStretch();
    row->addWidget(m_themeButton);
    connect(m_themeButton, &QToolButton::clicked, this,
            [this] { m_themeMode.toggleTheme(AppTheme::current().colors.dark); });
    connect(&themeMode, &ThemeModeNotifier::modeChanged, this, &ScreenHeader::refresh);
    // The button was created with empty strings, so this first call gives it its icon and tooltip.
    refresh();
}

QString ScreenHeader::themeIconName() const {
    return AppTheme::current().colors.dark ? QStringLiteral("light_mode") : QStringLiteral("dark_mode");
}

void ScreenHeader::refresh() {
    const bool light = !AppTheme::current().colors.dark;
    m_themeButton->setIcon(Icons::icon(themeIconName(), &ThemeColors::onBackground));
    m_themeButton->setToolTip(light ? QStringLiteral("Dark mode") : QStringLiteral("Light mode"));
    m_themeButton->setAccessibleName(m_themeButton->toolTip());
}
