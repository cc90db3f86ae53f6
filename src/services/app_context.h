#pragma once

#include "platform/platform_services.h"
#include "base/settings.h"
#include "services/google_clients.h"

class DeepLinkReceiver;
class PendingSignIn;
class Projects;
class RecordStore;
class Router;
class ThemeModeNotifier;
class UserNotifier;

// The long-lived objects of one run, built by AppRuntime (in main, in
// pendrel-snap, or in a test on a temporary folder) and handed to every
// screen. Non-owning: the runtime keeps them alive longer than any screen.
struct AppContext {
    Settings settings;
    PlatformServices platform;
    RecordStore *store = nullptr;
    Projects *projects = nullptr;
    ThemeModeNotifier *themeMode = nullptr;
    UserNotifier *user = nullptr;
    PendingSignIn *pendingSignIn = nullptr;
    DeepLinkReceiver *deepLinks = nullptr;
    Router *router = nullptr; // set by MainWindow once the window exists

    // Fresh Google clients over the current settings and platform services.
    GoogleClients google() const { return GoogleClients(settings, platform, *pendingSignIn, *user); }
};
