#include "platform/keys/LocalKeySender.h"

#include "platform/Platform.h"
#include "platform/sockets/LineEscape.h"
#include "platform/sockets/LocalSocketRoot.h"

#include <QLocalSocket>

namespace platform {

LocalKeySender::LocalKeySender(const QString& prefix) : path_(hotKeySocketPath(prefix)) {}

void LocalKeySender::sendKeys(const QString& keys)
{
    if (hasPlatform())
        platform().journal.record(QStringLiteral("sendkeys"), {{QStringLiteral("keys"), keys}});
    auto* socket = new QLocalSocket(&connections_);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::errorOccurred, socket, &QObject::deleteLater);
    // A local connect completes or fails at once; the line then goes to the
    // system's buffer right away, so it arrives even when this program ends
    // straight after.
    socket->connectToServer(path_);
    if (socket->state() != QLocalSocket::ConnectedState && socket->state() != QLocalSocket::ConnectingState)
        return;
    socket->write((escapeLine(keys) + u'\n').toUtf8());
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace platform
