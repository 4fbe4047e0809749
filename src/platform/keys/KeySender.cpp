/*
 * Receives hot keys on a local socket and turns each line that arrives, once unescaped, into a
 * keysReceived signal. The constructor does the whole setup and returns at the first step that
 * fails, so an object may exist that does not listen; isListening tells the two apart.
 */
#include "platform/keys/KeySender.h"

#include "platform/sockets/LineEscape.h"
#include "platform/sockets/LineServer.h"
#include "platform/sockets/LocalSocketRoot.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace platform {

struct HotKeyListener::Private {
    QLocalServer server;
};

HotKeyListener::HotKeyListener(const QString& prefix, QObject* parent) : QObject(parent), d(new Private)
{
    const QString path = hotKeySocketPath(prefix);
    if (!prepareSocketFolder(prefix, localSocketRoot(prefix)))
        return;
    // Another listener that answers keeps its keys; only a stale socket
    // file is replaced.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(1000)) {
        qWarning("another program already listens for hot keys at %s", qPrintable(path));
        return;
    }
    QLocalServer::removeServer(path);
    // Comes before listen, which applies the option as it creates the socket: access is limited to
    // this user.
    d->server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!d->server.listen(path)) {
        qWarning("cannot listen for hot keys at %s: %s", qPrintable(path),
                 qPrintable(d->server.errorString()));
        return;
    }
    serveLines(d->server, [this](const QString& line) { emit keysReceived(unescapeLine(line)); });
}

HotKeyListener::~HotKeyListener()
{
    delete d;
}

bool HotKeyListener::isListening() const
{
    return d->server.isListening();
}

} // namespace platform
