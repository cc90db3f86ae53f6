#pragma once

#include <QWidget>

struct AppContext;
class PrerequisitesDashboard;

// The settings screen: the left menu beside the "Settings" header and the
// prerequisites dashboard.
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingsScreen(AppContext &context, QWidget *parent = nullptr);

    PrerequisitesDashboard *prerequisites() const { return m_prerequisites; }

private:
    PrerequisitesDashboard *m_prerequisites;
};
