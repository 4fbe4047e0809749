#include "platform/windows/SingleInstance.h"

#include "platform/Platform.h"
#include "platform/sockets/LineServer.h"
#include "platform/sockets/LocalSocketRoot.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

namespace platform {

namespace {

const QString FrontCommand = QStringLiteral("front");
// How long a later start tries to reach the running copy, which may be
// starting itself: it holds the lock a moment before it listens.
constexpr int ReachTries = 40;
constexpr int ReachPauseMs = 50;

QString instanceFile(const QString& prefix, const QString& program, const char* suffix)
{
    return localSocketRoot(prefix) + QStringLiteral("/") + program + QLatin1String(suffix);
}

} // namespace

SingleInstance::SingleInstance(const QString& prefix, const QString& program, QObject* parent)
    : QObject(parent), prefix_(prefix), program_(program),
      socketPath_(instanceFile(prefix, program, ".instance")), lock_(instanceFile(prefix, program, ".lock"))
{
    // Stale only when its process is gone, never by age: a settings window
    // may stay open for days.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim(QString* reason)
{
    if (!prepareSocketFolder(prefix_, localSocketRoot(prefix_)))
        return true;
    if (lock_.tryLock(0)) {
        // Holding the lock, no other copy can listen: a socket file left by
        // a killed one is in the way only.
        QFile::remove(socketPath_);
        server_ = std::make_unique<QLocalServer>();
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        if (server_->listen(socketPath_))
            serveLines(*server_, [this](const QString& line) {
                if (line == FrontCommand)
                    bringToFront();
            });
        else
            qWarning("%s: later starts cannot reach this one: %s", qPrintable(program_),
                     qPrintable(server_->errorString()));
        return true;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
        qWarning("%s: no lock file %s: another copy could start beside this one", qPrintable(program_),
                 qPrintable(lock_.fileName()));
        return true;
    }
    for (int attempt = 0; attempt < ReachTries; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(ReachPauseMs * 4)) {
            socket.write((FrontCommand + u'\n').toUtf8());
            socket.waitForBytesWritten(ReachPauseMs * 4);
            socket.disconnectFromServer();
            *reason = QStringLiteral("it runs already; its window is brought to the front");
            return false;
        }
        QThread::msleep(ReachPauseMs);
    }
    *reason = QStringLiteral("it runs already");
    return false;
}

void SingleInstance::setWindow(QWidget* window)
{
    window_ = window;
}

void SingleInstance::bringToFront()
{
    if (!window_)
        return;
    if (window_->isMinimized())
        window_->showNormal();
    window_->raise();
    window_->activateWindow();
    if (hasPlatform())
        platform().journal.record(QStringLiteral("front"),
                                  {{QStringLiteral("caption"), window_->windowTitle()}});
}

} // namespace platform
