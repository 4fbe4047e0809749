#include "platform/files/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

const char* const LinkRefused = "it is a symbolic link, which is not written through";

} // namespace

bool writableWithoutLink(const QString& path, QString* reason)
{
    if (!QFileInfo(path).isSymLink())
        return true;
    *reason = QString::fromLatin1(LinkRefused);
    return false;
}

bool openWhole(QSaveFile& file, QIODevice::OpenMode mode, QString* reason)
{
    if (!writableWithoutLink(file.fileName(), reason))
        return false;
    if (file.open(mode))
        return true;
    *reason = file.errorString();
    return false;
}

bool openAppend(QFile& file, QString* reason)
{
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        *reason = errno == ELOOP ? QString::fromLatin1(LinkRefused) : systemReason(errno);
        return false;
    }
    if (file.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                  QFileDevice::AutoCloseHandle))
        return true;
    *reason = file.errorString();
    ::close(fd);
    return false;
}

// A short write (a disk that fills up halfway) sets no error, so the rest is
// written once more: then the system says why.
bool cutFile(const QString& path, qint64 size, QString* reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *reason = errno == ELOOP ? QString::fromLatin1(LinkRefused) : systemReason(errno);
        return false;
    }
    const bool cut = ::ftruncate(fd, size) == 0;
    if (!cut)
        *reason = systemReason(errno);
    ::close(fd);
    return cut;
}

bool writeAll(QFileDevice& file, const QByteArray& bytes)
{
    qint64 done = file.write(bytes);
    if (done > 0 && done < bytes.size()) {
        const qint64 more = file.write(bytes.constData() + done, bytes.size() - done);
        done = more < 0 ? -1 : done + more;
    }
    return done == bytes.size();
}

bool syncToDisk(QFileDevice& file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

bool commitWhole(QSaveFile& file, QString* reason)
{
    // The commit syncs the file to the disk too but does not look at the
    // result: a disk that failed to take the bytes must not get the new
    // name, or a crash soon after could leave an empty file in its place.
    if (!file.flush() || ::fsync(file.handle()) != 0) {
        *reason = file.error() != QFileDevice::NoError ? file.errorString() : systemReason(errno);
        file.cancelWriting();
        return false;
    }
    if (file.commit())
        return true;
    *reason = file.errorString();
    return false;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(path);
    // Unbuffered: a buffered file writes its last part only at commit, whose
    // failure QSaveFile does not see; a cut or empty file would replace the
    // old one. Without commit the new file is dropped and the old one stays.
    if (!openWhole(file, QIODevice::WriteOnly | QIODevice::Unbuffered, reason))
        return false;
    if (!writeAll(file, bytes)) {
        *reason = file.errorString();
        return false;
    }
    return commitWhole(file, reason);
}

} // namespace platform
