#include "platform/sockets/LineServer.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace platform {

void serveLines(QLocalServer& server, std::function<void(const QString& line)> onLine)
{
    QObject::connect(&server, &QLocalServer::newConnection, &server, [&server, onLine] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            auto drain = [socket, onLine] {
                while (socket->canReadLine()) {
                    QString line = QString::fromUtf8(socket->readLine());
                    line.chop(1);
                    onLine(line);
                }
                if (socket->bytesAvailable() > MaxLineBytes)
                    socket->abort();
            };
            QObject::connect(socket, &QLocalSocket::readyRead, socket, drain);
            QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, drain] {
                drain();
                socket->deleteLater();
            });
            drain();
        }
    });
}

} // namespace platform
