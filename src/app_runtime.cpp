#include "app_runtime.h"

#include "providers/theme_provider.h"

AppRuntime::AppRuntime(Settings settings) : m_themeMode(std::make_unique<ThemeModeNotifier>()) {
    m_context.settings = std::move(settings);
    m_context.themeMode = m_themeMode.get();
}

AppRuntime::~AppRuntime() = default;
