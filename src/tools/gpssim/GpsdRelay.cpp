/*
 * Runs gpsd as a child process on a local port and ends it with the object. start finds the
 * program, picks a port, launches gpsd and returns once a test connection succeeds; name is only
 * useful after that.
 */
#include "GpsdRelay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace gpssim {

namespace {

constexpr int StartMs = 10000;

QString gpsdProgram()
{
    // gpsd usually lies in an sbin folder, which an ordinary user's PATH may lack.
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("gpsd"));
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(QStringLiteral("gpsd"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
}

} // namespace

GpsdRelay::~GpsdRelay()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    // A process that ignores the request for 5 s is killed, then waited for so that it is reaped.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool GpsdRelay::start(const QString& device, QString* error)
{
    const QString program = gpsdProgram();
    if (program.isEmpty()) {
        *error = QStringLiteral("gpsd is not installed (Debian package gpsd)");
        return false;
    }
    {
        // Listening without a port number lets the system choose a free one. The block closes the
        // probe, as gpsd could not bind the port otherwise.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost)) {
            *error = QStringLiteral("no free local port for gpsd: %1").arg(probe.errorString());
            return false;
        }
        port_ = probe.serverPort();
    }
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    // -N keeps gpsd in the foreground, so that process_ is gpsd itself and terminate reaches it.
    process_.start(program, {QStringLiteral("-N"), QStringLiteral("-n"), QStringLiteral("-b"),
                             QStringLiteral("-S"), QString::number(port_), QStringLiteral("-F"),
                             QDir(control_.path()).filePath(QStringLiteral("gpsd.sock")), device});
    QElapsedTimer clock;
    clock.start();
    // One clock covers both the launch and the connection attempts.
    if (process_.waitForStarted(StartMs))
        while (clock.elapsed() < StartMs && process_.state() == QProcess::Running) {
            QTcpSocket probe;
            probe.connectToHost(QStringLiteral("127.0.0.1"), port_);
            if (probe.waitForConnected(500))
                return true;
            QThread::msleep(50);
        }
    *error = QStringLiteral("gpsd (%1) did not take connections on port %2").arg(program).arg(port_);
    return false;
}

QString GpsdRelay::name() const
{
    return QStringLiteral("gpsd://127.0.0.1:%1").arg(port_);
}

} // namespace gpssim
