/*
 * Builds the root window: it creates the router and the overlay, publishes both through the shared
 * context, applies the theme and only then opens "/". After that the window reacts to two things:
 * a change of the theme mode, which reads the mode afresh and themes the whole application, and a
 * resize, which it passes on to the router.
 */
#include "app.h"

#include "services/app_context.h"
#include "app_routes.h"
#include "kit/loading_overlay_widget.h"
#include "kit/snack_bar_host.h"
#include "kit/page_transition.h"
#include "platform/deep_link_receiver.h"
#include "providers/theme_provider.h"
#include "kit/router.h"
#include "screens/not_found_screen.h"
#include "services/deep_link_service.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QApplication>
#include <QResizeEvent>
#include <QStyleHints>

namespace {

bool systemPrefersDark() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#else
    // Before Qt 6.5 the platform's own palette is the only hint.
    static const bool dark = [] {
        // A window colour darker than its text means a dark desktop, for example lightness 30
        // against 220. The static keeps the first answer, so later palette changes do not alter
        // it.
        const QPalette p = QGuiApplication::palette();
        return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
    }();
    return dark;
#endif
}

} // namespace

MyApp::MyApp(AppContext &context, QWidget *parent) : QWidget(parent), m_context(context) {
    setWindowTitle(QStringLiteral("Pendrel"));
    setMinimumSize(960, 640);
    resize(1280, 820);

    m_router = new Router(
        appRoutes(context),
        [this](const QString &location) -> QWidget * {
            auto *view = new NotFoundScreen(location);
            connect(view, &NotFoundScreen::homeRequested, this, [this] { m_router->go("/"); });
            return view;
        },
        this);
    // Must precede go("/") below, because the route factories hand this same context to the
    // screens they build.
    context.router = m_router;
    // The overlay sits above every page; input passes through it.
    m_overlay = new LoadingOverlayWidget(this);
    context.platform.loadingOverlay = m_overlay;
    SnackBarHost::of(this);
    if (context.deepLinks) DeepLinkService::instance().initDeepLinks(*context.deepLinks, context.google());

    applyTheme(false);
    connect(context.themeMode, &ThemeModeNotifier::modeChanged, this, [this] { applyTheme(true); });
    m_router->go("/");
}

const ThemeData &MyApp::selectedTheme() const {
    switch (m_context.themeMode->mode()) {
    case ThemeMode::Light: return AppTheme::lightTheme();
    case ThemeMode::Dark: return AppTheme::darkTheme();
    case ThemeMode::System: break;
    }
    return systemPrefersDark() ? AppTheme::darkTheme() : AppTheme::lightTheme();
}

void MyApp::applyTheme(bool animate) {
    // The constructor passes false, so only later mode changes animate, and the transition starts
    // before the new theme is applied.
    if (animate && isVisible()) (new PageTransition(this))->start(ThemeMetrics::themeChangeMs);
    AppTheme::apply(*qApp, selectedTheme());
}

// No layout manages the router, so it is sized by hand. The constructor's resize() comes before
// m_router is set, but Qt holds back the resize event of a hidden widget until it is shown.
void MyApp::resizeEvent(QResizeEvent *event) { m_router->setGeometry(QRect(QPoint(), event->size())); }
