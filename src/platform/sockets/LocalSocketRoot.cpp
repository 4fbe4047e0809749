/*
 * Derives the socket paths of an installation from its prefix alone, so processes given the same
 * prefix meet at the same place without exchanging anything. The path functions only compute;
 * prepareSocketFolder is the one that touches the disk.
 */
#include "platform/sockets/LocalSocketRoot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace platform {

namespace {

QString absolutePrefix(const QString& prefix)
{
    // Cleaning makes "/opt/a/../b/" and "/opt/b" the same prefix, and so the same root and hash.
    return QDir::cleanPath(QFileInfo(prefix).absoluteFilePath());
}

} // namespace

bool fitsSocketAddress(const QString& path)
{
    return QFile::encodeName(path).size() <= MaxSocketPathBytes;
}

QString localSocketRoot(const QString& prefix)
{
    const QString absolute = absolutePrefix(prefix);
    // Counted in encoded bytes, not characters. A 48-byte prefix plus "/windows/" takes 57 of the
    // 107 bytes, leaving 50 for a name.
    if (QFile::encodeName(absolute).size() <= MaxPrefixBytesForSockets)
        return absolute;
    const QByteArray hash =
        QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir::tempPath() + QStringLiteral("/trakon-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

QString windowSocketFolder(const QString& prefix)
{
    return localSocketRoot(prefix) + QStringLiteral("/windows");
}

QString activeWindowFolder(const QString& prefix)
{
    return localSocketRoot(prefix) + QStringLiteral("/active");
}

QString hotKeySocketPath(const QString& prefix)
{
    return localSocketRoot(prefix) + QStringLiteral("/hotkeys");
}

bool prepareSocketFolder(const QString& prefix, const QString& folder)
{
    const QString root = localSocketRoot(prefix);
    if (root != absolutePrefix(prefix)) {
        // A folder in the shared temporary directory: anyone could have made
        // it first and would then see or replace our sockets.
        if (!QFileInfo::exists(root) && QDir().mkpath(root))
            QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Checked even when the folder was just made. isDir follows symbolic links, so a link has
        // to be ruled out separately.
        const QFileInfo info(root);
        if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid()) {
            qWarning("the socket folder %s does not belong to this user", qPrintable(root));
            return false;
        }
    }
    if (!QDir().mkpath(folder)) {
        qWarning("cannot create the socket folder %s", qPrintable(folder));
        return false;
    }
    return true;
}

} // namespace platform
