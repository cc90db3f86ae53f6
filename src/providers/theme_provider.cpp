#include "providers/theme_provider.h"

void ThemeModeNotifier::toggleTheme() {
    m_mode = m_mode == ThemeMode::Light ? ThemeMode::Dark : ThemeMode::Light;
    emit modeChanged(m_mode);
}
