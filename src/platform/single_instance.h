#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// Keeps Pendrel to one running process per user. The running Pendrel listens
// on a local socket that only its user can reach; a later `pendrel sample://…`
// hands its link over and exits before it opens the store, whose lock would
// otherwise refuse it.
//
// A link can carry an access token, so it must reach no one else: the socket
// lives only in a folder that is the user's own with mode 0700 (listen()
// creates it when missing and refuses any other), and the sender checks that
// the listener runs as the same user before it writes the link.
//
// In main:
//   if (SingleInstance::forwardToRunning(link)) return 0;   // before the store
//   SingleInstance instance;  instance.listen();
//   connect(&instance, &SingleInstance::linkReceived, …);
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The socket of this user's Pendrel: in the user's runtime folder when
    // that is private, else in pendrel-<uid> under the temporary folder.
    static QString defaultServerName();

    explicit SingleInstance(QString serverName = defaultServerName(), QObject *parent = nullptr);

    // Hands the link to the running Pendrel; true once it confirmed receipt.
    // Blocks for at most a few seconds: call it from main, before the event
    // loop runs. False when no Pendrel answers, when the socket's folder is
    // not private, or when the listener runs as another user (nothing is sent).
    static bool forwardToRunning(const QString &link, const QString &serverName = defaultServerName());

    // Starts taking links from later processes. A socket left behind by a
    // Pendrel that died, or held by another user's process, is replaced;
    // false when a live Pendrel of this user already listens, the socket's folder is not private (a link, another
    // user's, open to others) or the socket cannot be created.
    bool listen();

signals:
    void linkReceived(const QString &link);

private:
    void acceptConnection();

    QString m_serverName;
    QLocalServer m_server;
};
