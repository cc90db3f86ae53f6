#pragma once

#include <QWidget>

class QToolButton;
class ThemeModeNotifier;

// The header of the dashboard and the settings screen: the title at the left
// and the theme button at the right: a moon while the window is light, a sun
// while it is dark; pressing it switches to the other look. The window applies
// a new mode before the header hears of it (MainWindow connects first).
class ScreenHeader : public QWidget {
    Q_OBJECT
public:
    ScreenHeader(const QString &title, ThemeModeNotifier &themeMode, QWidget *parent = nullptr);

    QToolButton *themeButton() const { return m_themeButton; }
    QString themeIconName() const;

private:
    void refresh();

    ThemeModeNotifier &m_themeMode;
    QToolButton *m_themeButton;
};
