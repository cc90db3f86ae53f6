#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

struct AppContext;
class QLabel;
class QStackedWidget;

// The configuration file of one Firebase app
// (/firebase-app/:projectId/:appId/:environment): its name, file name and
// decoded contents. The app's platform is read from its id ("ios",
// "android", else web). A spinner while loading, "Error: " and the error on
// failure. The back arrow returns to the screen beneath.
class FirebaseAppDetailsScreen : public QWidget {
    Q_OBJECT
public:
    FirebaseAppDetailsScreen(AppContext &context, QString projectId, QString appId, QWidget *parent = nullptr);

    enum class State { Loading, Error, Config };
    State state() const;
    // The texts on screen, top to bottom.
    QStringList texts() const;

private:
    QCoro::Task<void> load(QString projectId, QString appId);

    AppContext &m_context;
    QStackedWidget *m_pages;
    QLabel *m_error;
    QLabel *m_name;
    QLabel *m_fileName;
    QLabel *m_config;
};
