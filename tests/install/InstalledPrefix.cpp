/*
 * Makes the demo installation on first use and hands out its folder on later calls. A stamp file
 * beside the folder holds the modification time and size of the installer that made it, and while
 * these match, the folder is returned as it stands. Otherwise stamp and folder are deleted, the
 * installer runs, and the stamp is written last, so that a failed run leaves none and the next
 * call starts over.
 */
#include "InstalledPrefix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

namespace {

const QString Installer = QStringLiteral(TRAKON_BIN_DIR "/src/trakon-install");

// What identifies the installer build that made an installation.
QByteArray installerStamp()
{
    const QFileInfo info(Installer);
    return QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' ' +
           QByteArray::number(info.size());
}

} // namespace

int runInstaller(const QStringList& arguments, QString* output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Installer, arguments);
    // The limit is four minutes; a process still running then is killed when p is destroyed.
    if (!p.waitForStarted() || !p.waitForFinished(240000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString installedPrefix(QString* error)
{
    const QString prefix = QStringLiteral(TRAKON_BIN_DIR "/test-installation");
    const QString stampPath = prefix + QStringLiteral(".stamp");
    QLockFile lock(prefix + QStringLiteral(".lock"));
    // Zero turns off expiry by age. With Qt's default of 30 seconds, a waiting process could take
    // the lock from one whose installer is still at work.
    lock.setStaleLockTime(0);
    if (!lock.lock()) {
        *error = QStringLiteral("cannot lock %1").arg(prefix);
        return {};
    }
    QFile stamp(stampPath);
    if (stamp.open(QIODevice::ReadOnly) && stamp.readAll() == installerStamp())
        return prefix;
    stamp.close();
    QFile::remove(stampPath);
    QDir(prefix).removeRecursively();
    QString output;
    if (runInstaller({prefix, QStringLiteral("--demo"), QStringLiteral("--gmt-offset"), QStringLiteral("1")},
                     &output) != 0) {
        *error = QStringLiteral("trakon-install failed:\n%1").arg(output);
        return {};
    }
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(installerStamp()) < 0) {
        *error = QStringLiteral("cannot write %1").arg(stampPath);
        return {};
    }
    return prefix;
}
