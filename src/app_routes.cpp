/*
 * Maps each path pattern to a factory that checks the path's parameters and then builds the screen
 * on the shared context. A factory answers nullptr when a key or an environment does not parse, so
 * no screen is built from a bad path.
 */
#include "app_routes.h"

#include "models/environment.h"
#include "services/app_context.h"
#include "screens/create_project_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/firebase_app_details_screen.h"
#include "screens/firebase_config/firebase_config_screen.h"
#include "screens/project_details/project_details_screen.h"
#include "screens/settings/settings_screen.h"

#include <QUrl>

namespace {

// A store key as carried by /project/:id: decimal digits only. Anything else
// names no page, so the route shows the not-found view.
std::optional<int> storeKey(const QString &text) {
    bool ok = false;
    const uint key = text.toUInt(&ok);
    // The digit test refuses what toUInt alone accepts, such as " 7" with its leading space. "12"
    // gives 12, while "-1", "12a" and 4294967296, one past the range of uint, give nullopt.
    if (!ok || text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return static_cast<int>(key);
}

} // namespace

std::vector<Router::Route> appRoutes(AppContext &context) {
    // The factories copy this pointer and run long after this function has returned, so the
    // context must outlive the routes.
    AppContext *ctx = &context;
    return {
        {"/", [ctx](const RouteMatch &) -> QWidget * { return new DashboardScreen(*ctx); }},
        {"/settings", [ctx](const RouteMatch &) -> QWidget * { return new SettingsScreen(*ctx); }},
        {"/create", [ctx](const RouteMatch &) -> QWidget * { return new CreateProjectScreen(*ctx); }},
        {"/project/:id",
         [ctx](const RouteMatch &m) -> QWidget * {
             const auto key = storeKey(m.params.value("id"));
             if (!key) return nullptr;
             return new ProjectDetailsScreen(*ctx, *key);
         }},
        {"/firebase/:id/:environment",
         [ctx](const RouteMatch &m) -> QWidget * {
             const auto key = storeKey(m.params.value("id"));
             const std::optional<Environment> environment = parseEnvironment(m.params.value("environment"));
             if (!key || !environment) return nullptr;
             return new FirebaseConfigScreen(*ctx, *key, *environment);
         }},
        // The two identifiers arrive percent-encoded, each one path segment.
        {"/firebase-app/:projectId/:appId/:environment",
         [ctx](const RouteMatch &m) -> QWidget * {
             // The environment only decides whether the page exists; its value is not passed to
             // the screen.
             if (!parseEnvironment(m.params.value("environment"))) return nullptr;
             // Decoding waits until the path has been split into segments, so an encoded slash
             // cannot split an identifier. "1%3A111%3Aios%3Aaa01" becomes "1:111:ios:aa01".
             return new FirebaseAppDetailsScreen(*ctx, QUrl::fromPercentEncoding(m.params.value("projectId").toUtf8()),
                                                 QUrl::fromPercentEncoding(m.params.value("appId").toUtf8()));
         }},
    };
}
