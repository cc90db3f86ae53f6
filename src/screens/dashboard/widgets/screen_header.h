#pragma once

#include <QWidget>

class QToolButton;
class ThemeModeNotifier;

// The header of the dashboard and the settings screen: the title at the left
// and the theme button at the right (a moon while the mode is light, a sun
// otherwise; pressing it toggles the mode).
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
