#include "platform/files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// What a file of this mode is, said to someone who gave it as a file.
QString notAFile(mode_t mode)
{
    const char* kind = S_ISFIFO(mode)   ? "a FIFO"
                       : S_ISDIR(mode)  ? "a folder"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "no regular file";
    return QStringLiteral("it is %1, not a file").arg(QLatin1String(kind));
}

} // namespace

bool openRegularFile(QFile& file, QString* reason)
{
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        *reason = known ? notAFile(status.st_mode) : QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    // Reads of a regular file never wait; the flag goes all the same, so that
    // a file on a slow disk reads whole rather than failing with EAGAIN.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    *reason = file.errorString();
    ::close(fd);
    return false;
}

} // namespace platform
