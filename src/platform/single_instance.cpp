#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int forwardTimeoutMs = 3000;
// A link is one line; anything longer is not one of ours.
constexpr qint64 maxLinkBytes = 64 * 1024;
constexpr QByteArrayView receipt = "ok\n";

// The folder a server name puts its socket in; Qt puts a bare name in the
// temporary folder.
QString folderOf(const QString &serverName) {
    return serverName.contains(u'/') ? QFileInfo(serverName).absolutePath() : QDir::tempPath();
}

// A folder only this user can enter: a folder itself (not a link to one),
// owned by the user, with no access for the group or others.
bool isPrivateFolder(const QString &path) {
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Creates the folder (mode 0700) when it is missing; true when it is private.
bool makePrivateFolder(const QString &path) {
    if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0 && errno != EEXIST) return false;
    return isPrivateFolder(path);
}

// Whether the process listening at the other end runs as this user.
bool peerIsThisUser(const QLocalSocket &socket) {
    const int fd = static_cast<int>(socket.socketDescriptor());
#if defined(SO_PEERCRED)
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(fd, &uid, &gid) == 0 && uid == ::geteuid();
#endif
}

// Whether this user's Pendrel listens at the name already. A listener of
// another user there is not one of ours and may be replaced.
bool ownListenerIsLive(const QString &serverName) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    return socket.waitForConnected(forwardTimeoutMs) && peerIsThisUser(socket);
}

} // namespace

QString SingleInstance::defaultServerName() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !isPrivateFolder(folder))
        folder = QDir::tempPath() + QStringLiteral("/pendrel-") + QString::number(::geteuid());
    return folder + QStringLiteral("/pendrel-links.socket");
}

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent), m_serverName(std::move(serverName)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

bool SingleInstance::forwardToRunning(const QString &link, const QString &serverName) {
    if (!isPrivateFolder(folderOf(serverName))) return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(forwardTimeoutMs) || !peerIsThisUser(socket)) return false;
    socket.write(link.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(forwardTimeoutMs)) return false;
    QByteArray answer;
    while (answer.size() < receipt.size() && socket.waitForReadyRead(forwardTimeoutMs)) answer += socket.readAll();
    return answer.startsWith(receipt);
}

bool SingleInstance::listen() {
    if (!makePrivateFolder(folderOf(m_serverName))) return false;
    // Asked first: with access options Qt binds in a private folder and
    // renames the socket into place, which would take the name from a live
    // listener instead of failing.
    if (ownListenerIsLive(m_serverName)) return false;
    if (m_server.listen(m_serverName)) return true;
    if (m_server.serverError() != QAbstractSocket::AddressInUseError) return false;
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
            // Handed to the system now: a receiver that ends right after the
            // link (a command-line sign-in) would otherwise leave the sender
            // without its receipt, and the sender would open a window.
            socket->flush();
            socket->disconnectFromServer();
            emit linkReceived(link);
        });
    }
}
