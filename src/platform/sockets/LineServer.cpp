#include "platform/sockets/LineServer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <memory>

namespace platform {

namespace {

// Connections served at once by one server; the next wait in the server's
// and the system's queues. Serving any number would let a crowd of clients
// use up the file descriptors, and a server that cannot accept closes.
constexpr int MaxConnections = 16;
constexpr int MaxPendingConnections = 4;

struct Served {
    QPointer<QLocalServer> server; // null while the server is being destroyed
    std::function<void(const QString& line)> onLine;
    int open = 0;
};

void takePending(const std::shared_ptr<Served>& served)
{
    while (served->server && served->open < MaxConnections) {
        QLocalSocket* socket = served->server->nextPendingConnection();
        if (!socket)
            return;
        ++served->open;
        auto drain = [socket, onLine = served->onLine] {
            while (socket->canReadLine()) {
                QString line = QString::fromUtf8(socket->readLine());
                line.chop(1);
                onLine(line);
            }
            if (socket->bytesAvailable() > MaxLineBytes)
                socket->abort();
        };
        QObject::connect(socket, &QLocalSocket::readyRead, socket, drain);
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [served, socket, drain] {
            drain();
            socket->deleteLater();
            --served->open;
            takePending(served);
        });
        drain();
    }
}

} // namespace

void serveLines(QLocalServer& server, std::function<void(const QString& line)> onLine)
{
    server.setMaxPendingConnections(MaxPendingConnections);
    auto served = std::make_shared<Served>(Served{&server, std::move(onLine)});
    QObject::connect(&server, &QLocalServer::newConnection, &server, [served] { takePending(served); });
}

} // namespace platform
