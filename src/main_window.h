#pragma once

#include <QWidget>

struct AppContext;
class LoadingOverlayWidget;
class Router;
struct ThemeData;

// The root window: the router's pages under the global loading overlay,
// themed by the current theme mode.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);

    Router *router() const { return m_router; }
    // The look that the theme mode selects now (system follows the OS).
    const ThemeData &selectedTheme() const;

    // The window's size and smallest size on a screen whose free area (without
    // panels and docks) is `available`: 1280 x 820 and 960 x 640 where they
    // fit, else as much as fits with room for the window's title bar.
    static QSize initialSize(const QSize &available);
    static QSize minimumSizeFor(const QSize &available);

protected:
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    void applyTheme(bool animate);

    AppContext &m_context;
    Router *m_router = nullptr;
    LoadingOverlayWidget *m_overlay = nullptr;
};
