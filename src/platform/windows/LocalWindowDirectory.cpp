/*
 * Turns the show, activate and hide events of announced windows into files that other processes
 * can find: a socket for a shown window and one mark for the process. The path runs from
 * announce() or eventFilter() to listen(), which also calls markActive(). An entry's server is the
 * shared sign that its window can be found: ownWindow() and eventFilter() go by it, and hiding
 * resets it while the entry stays for the next show. Lookups ask the own entries first and only
 * then search the socket folder.
 */
#include "platform/windows/LocalWindowDirectory.h"

#include "platform/EventPump.h"
#include "platform/files/WholeFile.h"
#include "platform/sockets/LineEscape.h"
#include "platform/sockets/LineServer.h"
#include "platform/sockets/LocalSocketRoot.h"
#include "platform/windows/TextTyping.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSaveFile>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <signal.h>

namespace platform {

namespace {

// Room kept in a socket name for ".<pid>.<serial>".
constexpr int SuffixReserve = 19;
// How long a lookup or a typing client waits for a socket (milliseconds).
constexpr int SocketWaitMs = 1000;

const QString TypeCommand = QStringLiteral("type ");

bool processAlive(qint64 pid)
{
    // Signal 0 sends nothing and only tests for the process; EPERM means that it exists but
    // belongs to another user. The pid must be above 0 because kill() takes 0 and negative numbers
    // for process groups.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The pid in a socket name "<key>.<pid>.<serial>"; 0 when it has none.
qint64 pidOfName(const QString& name)
{
    const QStringList parts = name.split(u'.');
    // A key is c or h followed by hex digits, without a dot, so a name made by listen() splits
    // into exactly three parts.
    return parts.size() == 3 ? parts[1].toLongLong() : 0;
}

} // namespace

LocalWindowDirectory::LocalWindowDirectory(const QString& prefix, QObject* parent)
    : QObject(parent), prefix_(prefix), folder_(windowSocketFolder(prefix)),
      activeFolder_(activeWindowFolder(prefix))
{
    // A program that ends through endProgram skips destructors; its sockets
    // should still go away with it rather than wait for the next lookup.
    shutdownHook_ = addShutdownHook([this] {
        for (auto& [object, entry] : windows_)
            stopListening(entry);
        QFile::remove(activeFile(QCoreApplication::applicationPid()));
    });
}

LocalWindowDirectory::~LocalWindowDirectory()
{
    // Goes first, since the hook holds this and must not run once the object is gone.
    removeShutdownHook(shutdownHook_);
    for (auto& [object, entry] : windows_) {
        entry.window->removeEventFilter(this);
        disconnect(entry.destroyed);
        stopListening(entry);
    }
    if (!windows_.empty())
        QFile::remove(activeFile(QCoreApplication::applicationPid()));
}

QString LocalWindowDirectory::captionKey(const QString& caption) const
{
    const QString readable = u'c' + QString::fromLatin1(caption.toUtf8().toHex());
    // The x's take the place of the suffix: two dots, a 7-digit pid and a 10-digit serial make 19
    // characters. A short caption such as "Ab" keeps the readable key c4162.
    if (fitsSocketAddress(folder_ + u'/' + readable + QString(SuffixReserve, u'x')))
        return readable;
    const QByteArray hash = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha256);
    return u'h' + QString::fromLatin1(hash.toHex().left(24));
}

void LocalWindowDirectory::announce(QWidget* window, const QString& caption)
{
    if (!window)
        return;
    auto it = windows_.find(window);
    if (it == windows_.end()) {
        it = windows_.emplace(window, Announcement{}).first;
        it->second.window = window;
        window->installEventFilter(this);
        // destroyed comes from the QObject destructor, when the widget part is gone already, so
        // the slot uses the pointer as a map key and calls nothing on it.
        it->second.destroyed = connect(window, &QObject::destroyed, this, [this, window] {
            const auto gone = windows_.find(window);
            if (gone != windows_.end()) {
                stopListening(gone->second);
                windows_.erase(gone);
            }
        });
    } else if (it->second.caption != caption) {
        // The caption is part of the socket's name, so a new caption needs a new socket; without
        // this reset listen() would return early and keep the old one.
        stopListening(it->second);
    }
    it->second.caption = caption;
    // A window not visible yet gets its socket from the Show event in eventFilter().
    if (window->isVisible())
        listen(it->second);
}

void LocalWindowDirectory::withdraw(QWidget* window)
{
    const auto it = windows_.find(window);
    if (it == windows_.end())
        return;
    window->removeEventFilter(this);
    disconnect(it->second.destroyed);
    stopListening(it->second);
    windows_.erase(it);
}

bool LocalWindowDirectory::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = windows_.find(watched);
    if (it == windows_.end())
        return false;
    // A window the window system hides (minimized) is still there; only a
    // hide by the program ends the announcement.
    if (event->type() == QEvent::Show)
        listen(it->second);
    else if (event->type() == QEvent::WindowActivate && it->second.server)
        markActive(it->second);
    else if (event->type() == QEvent::Hide && !event->spontaneous())
        stopListening(it->second);
    return false;
}

void LocalWindowDirectory::listen(Announcement& entry)
{
    if (entry.server || !prepareSocketFolder(prefix_, folder_))
        return;
    const QString path = QStringLiteral("%1/%2.%3.%4")
                             .arg(folder_, captionKey(entry.caption))
                             .arg(QCoreApplication::applicationPid())
                             .arg(nextSerial_++);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        qWarning("cannot announce the window \"%s\": %s", qPrintable(entry.caption),
                 qPrintable(server->errorString()));
        return;
    }
    serveLines(*server, [window = entry.window](const QString& line) {
        if (line.startsWith(TypeCommand))
            typeText(window, unescapeLine(line.mid(TypeCommand.size())));
    });
    // Set only once listening has succeeded; after a failure it stays null, and the next Show
    // event tries again.
    entry.server = std::move(server);
    markActive(entry);
}

QString LocalWindowDirectory::activeFile(qint64 pid) const
{
    return activeFolder_ + u'/' + QString::number(pid);
}

void LocalWindowDirectory::markActive(const Announcement& entry)
{
    if (!prepareSocketFolder(prefix_, activeFolder_))
        return;
    // QSaveFile puts the new content in place at commit(), so activeWindow() in another process
    // does not read a half-written mark.
    QSaveFile file(activeFile(QCoreApplication::applicationPid()));
    QString refused;
    if (!openWhole(file, QIODevice::WriteOnly, &refused))
        return;
    // The caption comes last because the reader splits at the first newline: a caption with line
    // breaks of its own comes back whole.
    file.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '\n' + entry.caption.toUtf8());
    file.commit();
}

void LocalWindowDirectory::stopListening(Announcement& entry)
{
    // Closing the server removes its socket file.
    entry.server.reset();
}

QWidget* LocalWindowDirectory::ownWindow(const QString& caption) const
{
    for (const auto& [object, entry] : windows_)
        if (entry.server && entry.caption == caption)
            return entry.window;
    return nullptr;
}

std::unique_ptr<QLocalSocket> LocalWindowDirectory::connectToWindow(const QString& caption)
{
    // The dot ends the key: without it a lookup of "A" (c41) would also match the socket of "AB"
    // (c4142).
    const QString key = captionKey(caption) + u'.';
    const QStringList names = QDir(folder_).entryList(QDir::System | QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (!name.startsWith(key))
            continue;
        const QString path = folder_ + u'/' + name;
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(path);
        if (socket->waitForConnected(SocketWaitMs))
            return socket;
        // A socket nobody listens on any more: its process was killed or
        // ended without closing it.
        if (socket->error() == QLocalSocket::ConnectionRefusedError && !processAlive(pidOfName(name)))
            QFile::remove(path);
    }
    return nullptr;
}

bool LocalWindowDirectory::windowExists(const QString& caption)
{
    // The connection serves as a probe only; the returned socket is destroyed as soon as the
    // answer is known.
    return ownWindow(caption) || connectToWindow(caption);
}

QString LocalWindowDirectory::activeWindow()
{
    const qint64 own = QCoreApplication::applicationPid();
    std::vector<std::pair<qint64, QString>> marks; // time, caption
    const QStringList names = QDir(activeFolder_).entryList(QDir::Files);
    for (const QString& name : names) {
        const qint64 pid = name.toLongLong();
        if (pid == own)
            continue;
        const QString path = activeFolder_ + u'/' + name;
        if (!processAlive(pid)) {
            QFile::remove(path);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray content = file.read(4096);
        const qsizetype newline = content.indexOf('\n');
        if (newline > 0)
            marks.emplace_back(content.left(newline).toLongLong(),
                               QString::fromUtf8(content.mid(newline + 1)));
    }
    // Newest first, so the first caption that still exists is the answer. A mark alone is not
    // enough, since its process may live on after the window is hidden.
    std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [time, caption] : marks)
        if (windowExists(caption))
            return caption;
    return {};
}

bool LocalWindowDirectory::typeInto(const QString& caption, const QString& text)
{
    if (QWidget* window = ownWindow(caption)) {
        typeText(window, text);
        return true;
    }
    const auto socket = connectToWindow(caption);
    if (!socket)
        return false;
    socket->write((TypeCommand + escapeLine(text) + u'\n').toUtf8());
    // waitForBytesWritten() also returns false when nothing is left to write, so an empty buffer
    // counts as written too.
    const bool written = socket->waitForBytesWritten(SocketWaitMs) || socket->bytesToWrite() == 0;
    socket->disconnectFromServer();
    if (socket->state() != QLocalSocket::UnconnectedState)
        socket->waitForDisconnected(SocketWaitMs);
    return written;
}

} // namespace platform
