#pragma once

#include <QObject>
#include <QUrl>
#include <QList>

// Collects the links of the scheme `sample` that reach Pendrel: from its own
// command line, from a later Pendrel process (SingleInstance), and from the
// system's file-open event (macOS hands URL-scheme links over that way).
// Links that arrive before start() are kept and passed on by start(), so a
// link that launched Pendrel is handled once the window is up.
class DeepLinkReceiver : public QObject {
    Q_OBJECT

public:
    // Watches the application object for file-open events carrying a link.
    explicit DeepLinkReceiver(QObject *parent = nullptr);

    // True for a command-line argument that is a link of the scheme `sample`.
    static bool isDeepLink(const QString &argument);

    void deliver(const QUrl &link);
    // Emits the links kept so far, then every later one as it arrives.
    void start();

signals:
    void linkReceived(const QUrl &link);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_started = false;
    QList<QUrl> m_waiting;
};
