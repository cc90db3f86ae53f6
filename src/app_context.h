#pragma once

#include "platform/platform_services.h"
#include "platform/settings.h"

class Router;
class ThemeModeNotifier;

// The long-lived objects of one run, built in main (or by a test on a
// temporary folder) and handed to every screen. Non-owning: the builder keeps
// them alive longer than any screen.
struct AppContext {
    Settings settings;
    PlatformServices platform;
    ThemeModeNotifier *themeMode = nullptr;
    Router *router = nullptr; // set by MyApp once the window exists
};
