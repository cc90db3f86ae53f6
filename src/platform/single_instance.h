#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// Keeps Pendrel to one running process per user. The running Pendrel listens
// on a local socket that only its user can reach; a later `pendrel sample://…`
// hands its link over and exits before it opens the store, whose lock would
// otherwise refuse it.
//
// In main:
//   if (SingleInstance::forwardToRunning(link)) return 0;   // before the store
//   SingleInstance instance;  instance.listen();
//   connect(&instance, &SingleInstance::linkReceived, …);
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The socket of this user's Pendrel, in the user's runtime folder.
    static QString defaultServerName();

    explicit SingleInstance(QString serverName = defaultServerName(), QObject *parent = nullptr);

    // Hands the link to the running Pendrel; true once it confirmed receipt.
    // Blocks for at most a few seconds: call it from main, before the event
    // loop runs. False when no Pendrel answers.
    static bool forwardToRunning(const QString &link, const QString &serverName = defaultServerName());

    // Starts taking links from later processes. A socket left behind by a
    // Pendrel that died is replaced; false when a live Pendrel already
    // listens or the socket cannot be created.
    bool listen();

signals:
    void linkReceived(const QString &link);

private:
    void acceptConnection();

    QString m_serverName;
    QLocalServer m_server;
};
