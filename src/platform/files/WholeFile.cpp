#include "platform/files/WholeFile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

// A short write (a disk that fills up halfway) sets no error, so the rest is
// written once more: then the system says why.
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
        *reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                       : QString::fromLocal8Bit(std::strerror(errno));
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, bytes)) {
        *reason = file.errorString();
        return false;
    }
    return commitWhole(file, reason);
}

} // namespace platform
