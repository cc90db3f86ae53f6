#pragma once

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>
#include <QWidget>
#include <optional>

class FirebaseAppCard;
class FirebaseService;
class TileGrid;

// The apps of one platform in the environment's Firebase project: a spinner
// while they load, then the error, "No <Platform> apps configured", or the
// heading "Firebase <Platform> Apps" (Firebase iOS Apps) over a grid of app
// cards with the environment's chosen app selected. Changing the platform, or
// reload(), loads again; an answer for an earlier load is dropped. `service`
// must outlive the list.
class FirebaseAppsList : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Error, Empty, Apps };

    FirebaseAppsList(FirebaseService &service, const QString &platform, QWidget *parent = nullptr);

    void setPlatform(const QString &platform);
    void reload();
    State state() const { return m_state; }
    std::optional<QString> selectedAppId() const { return m_selectedAppId; }
    QList<FirebaseAppCard *> cards() const;

signals:
    void viewConfigRequested(const QString &appId);

private:
    QCoro::Task<void> load();
    QCoro::Task<void> selectApp(QString appId);
    void showApps(const nlohmann::ordered_json &apps);
    void showPage(State state, QWidget *page);

    FirebaseService &m_service;
    QString m_platform;
    std::optional<QString> m_selectedAppId;
    nlohmann::ordered_json m_apps;
    quint64 m_generation = 0;
    State m_state = State::Loading;
    QWidget *m_page = nullptr;
    TileGrid *m_grid = nullptr; // on the page of the apps state
};
