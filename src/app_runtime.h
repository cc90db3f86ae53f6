#pragma once

#include "app_context.h"

#include <QCoro/QCoroTask>
#include <memory>

class ThemeModeNotifier;

// Owns the long-lived objects behind an AppContext: the settings, the
// platform services and the state holders. main, pendrel-snap and the screen
// tests build one each.
class AppRuntime {
public:
    explicit AppRuntime(Settings settings);
    ~AppRuntime();
    AppRuntime(const AppRuntime &) = delete;
    AppRuntime &operator=(const AppRuntime &) = delete;

    AppContext &context() { return m_context; }

private:
    AppContext m_context;
    std::unique_ptr<ThemeModeNotifier> m_themeMode;
};
