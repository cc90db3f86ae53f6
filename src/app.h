#pragma once

#include <QWidget>

struct AppContext;
class LoadingOverlayWidget;
class Router;
struct ThemeData;

// The root window: the router's pages under the global loading overlay,
// themed by the current theme mode.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(AppContext &context, QWidget *parent = nullptr);

    Router *router() const { return m_router; }
    // The look that the theme mode selects now (system follows the OS).
    const ThemeData &selectedTheme() const;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void applyTheme(bool animate);

    AppContext &m_context;
    Router *m_router = nullptr;
    LoadingOverlayWidget *m_overlay = nullptr;
};
