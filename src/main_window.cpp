#include "main_window.h"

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
#include <QScreen>
#include <QStyleHints>
#include <optional>

namespace {

constexpr QSize kPreferredSize(1280, 820);
constexpr QSize kSmallestSize(960, 640);
// What the desktop's frame and title bar may take around the window.
constexpr QSize kFrameAllowance(16, 48);

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
// Before Qt 6.5 the platform's palette is the only hint: read once, and again
// after each change of the desktop's look.
std::optional<bool> systemDark;
#endif

bool systemPrefersDark() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#else
    if (!systemDark) {
        // The application's palette hides the platform's once a look is
        // applied, so it is read with the application palette reset (a
        // palette with no role set resolves entirely to the platform's); the
        // caller applies a look right after.
        QApplication::setPalette(QPalette());
        const QPalette p = QGuiApplication::palette();
        systemDark = p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
    }
    return *systemDark;
#endif
}

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent) : QWidget(parent), m_context(context) {
    setWindowTitle(QStringLiteral("Pendrel"));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        setMinimumSize(minimumSizeFor(available.size()));
        resize(initialSize(available.size()));
        move(available.center() - rect().center());
    } else {
        setMinimumSize(kSmallestSize);
        resize(kPreferredSize);
    }

    m_router = new Router(
        appRoutes(context),
        [this](const QString &location) -> QWidget * {
            auto *view = new NotFoundScreen(location);
            connect(view, &NotFoundScreen::homeRequested, this, [this] { m_router->go("/"); });
            return view;
        },
        this);
    context.router = m_router;
    // The overlay sits above every page; input passes through it.
    m_overlay = new LoadingOverlayWidget(this);
    context.platform.loadingOverlay = m_overlay;
    SnackBarHost::of(this);
    if (context.deepLinks) DeepLinkService::instance().initDeepLinks(*context.deepLinks, context.google());

    applyTheme(false);
    connect(context.themeMode, &ThemeModeNotifier::modeChanged, this, [this] { applyTheme(true); });
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, [this] {
        if (m_context.themeMode->mode() == ThemeMode::System) applyTheme(true);
    });
#endif
    m_router->go("/");
}

QSize MainWindow::initialSize(const QSize &available) {
    return kPreferredSize.boundedTo(available - kFrameAllowance).expandedTo(minimumSizeFor(available));
}

QSize MainWindow::minimumSizeFor(const QSize &available) {
    return kSmallestSize.boundedTo(available - kFrameAllowance);
}

const ThemeData &MainWindow::selectedTheme() const {
    switch (m_context.themeMode->mode()) {
    case ThemeMode::Light:
        return AppTheme::lightTheme();
    case ThemeMode::Dark:
        return AppTheme::darkTheme();
    case ThemeMode::System:
        break;
    }
    return systemPrefersDark() ? AppTheme::darkTheme() : AppTheme::lightTheme();
}

void MainWindow::applyTheme(bool animate) {
    if (animate && isVisible()) (new PageTransition(this))->start(ThemeMetrics::themeChangeMs);
    AppTheme::apply(*qApp, selectedTheme());
}

void MainWindow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Without colour-scheme signals, the desktop's change of look arrives as
    // a theme change of the window.
    if (event->type() != QEvent::ThemeChange) return;
    systemDark.reset();
    if (m_context.themeMode->mode() == ThemeMode::System) applyTheme(true);
#endif
}

void MainWindow::resizeEvent(QResizeEvent *event) { m_router->setGeometry(QRect(QPoint(), event->size())); }
