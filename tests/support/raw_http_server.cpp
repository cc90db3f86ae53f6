/*
 * Serves one canned answer over a plain TCP socket. The two factories build the status line,
 * headers and body, and the constructor starts listening and collects each connection's request
 * until its blank line, then calls answer(). Whether a period is set decides how the body goes
 * out: once, followed by a close, or again and again on a timer.
 */
#include "support/raw_http_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

std::unique_ptr<RawHttpServer> RawHttpServer::trickling(std::chrono::milliseconds period) {
    return std::unique_ptr<RawHttpServer>(new RawHttpServer(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1048576\r\n\r\n", " ", period));
}

std::unique_ptr<RawHttpServer> RawHttpServer::sending(int status, qint64 size, bool declareLength) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Answer\r\nContent-Type: application/json\r\n";
    head +=
        declareLength ? "Content-Length: " + QByteArray::number(size) + "\r\n" : QByteArray("Connection: close\r\n");
    return std::unique_ptr<RawHttpServer>(new RawHttpServer(head + "\r\n", QByteArray(size, ' '), std::nullopt));
}

RawHttpServer::RawHttpServer(QByteArray head, QByteArray body, std::optional<std::chrono::milliseconds> period)
    : m_head(std::move(head)), m_body(std::move(body)), m_period(period) {
    // No port is given, so the system picks a free one, which url() reads back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The request's head, up to its blank line; what follows is ignored.
            auto head = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
                const QByteArray bytes = socket->readAll();
                // The head was already complete, so this connection has its answer; later bytes
                // must not start a second one.
                if (head->contains("\r\n\r\n")) return;
                *head += bytes;
                if (head->contains("\r\n\r\n")) answer(socket);
            });
        }
    });
}

QString RawHttpServer::url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

void RawHttpServer::answer(QTcpSocket *socket) {
    socket->write(m_head);
    if (!m_period) {
        socket->write(m_body);
        socket->disconnectFromHost(); // after the bytes have gone
        return;
    }
    // As a child of the socket, the timer is deleted with it after a disconnect, which ends the
    // drip.
    auto *drip = new QTimer(socket);
    connect(drip, &QTimer::timeout, socket, [this, socket] { socket->write(m_body); });
    drip->start(*m_period);
}
