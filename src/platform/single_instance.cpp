#include "platform/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr int forwardTimeoutMs = 3000;
// A link is one line; anything longer is not one of ours.
constexpr qint64 maxLinkBytes = 64 * 1024;
constexpr QByteArrayView receipt = "ok\n";

bool isLive(const QString &serverName) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    return socket.waitForConnected(forwardTimeoutMs);
}

} // namespace

QString SingleInstance::defaultServerName() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QStringLiteral("/pendrel-links.socket");
}

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent), m_serverName(std::move(serverName)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

bool SingleInstance::forwardToRunning(const QString &link, const QString &serverName) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(forwardTimeoutMs)) return false;
    socket.write(link.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(forwardTimeoutMs)) return false;
    QByteArray answer;
    while (answer.size() < receipt.size() && socket.waitForReadyRead(forwardTimeoutMs)) answer += socket.readAll();
    return answer.startsWith(receipt);
}

bool SingleInstance::listen() {
    if (m_server.listen(m_serverName)) return true;
    if (m_server.serverError() != QAbstractSocket::AddressInUseError || isLive(m_serverName)) return false;
    QLocalServer::removeServer(m_serverName);
    return m_server.listen(m_serverName);
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maxLinkBytes) socket->abort();
                return;
            }
            const QString link = QString::fromUtf8(socket->readLine(maxLinkBytes)).trimmed();
            socket->write(receipt.data(), receipt.size());
            socket->disconnectFromServer();
            emit linkReceived(link);
        });
    }
}
