#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>
#include <memory>
#include <optional>

// A bare HTTP server on 127.0.0.1 at a free port, for answers the fake Google
// server cannot give: one that trickles in, or one far too large. Every
// request, whatever its path, gets the same answer once its head has arrived.
class RawHttpServer : public QObject {
public:
    // Answers with a 200 whose headers promise a megabyte, then sends one
    // byte of it every `period`, for as long as the client stays.
    static std::unique_ptr<RawHttpServer> trickling(std::chrono::milliseconds period);
    // Answers with `status`, then `size` bytes of body, declared in
    // Content-Length or (without it) ended by closing the connection.
    static std::unique_ptr<RawHttpServer> sending(int status, qint64 size, bool declareLength);

    // http://127.0.0.1:<port>, no trailing slash.
    QString url() const;

private:
    RawHttpServer(QByteArray head, QByteArray body, std::optional<std::chrono::milliseconds> period);
    void answer(QTcpSocket *socket);

    QTcpServer m_server;
    QByteArray m_head;
    QByteArray m_body;
    std::optional<std::chrono::milliseconds> m_period;
};
