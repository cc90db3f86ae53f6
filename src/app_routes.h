#pragma once

#include "kit/router.h"

struct AppContext;

// The six routes of the program and the screen each one builds.
std::vector<Router::Route> appRoutes(AppContext &context);
