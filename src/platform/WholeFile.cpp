#include "platform/WholeFile.h"

#include <QSaveFile>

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

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(path);
    // Unbuffered: a buffered file writes its last part only at commit, whose
    // failure QSaveFile does not see; a cut or empty file would replace the
    // old one. Without commit the new file is dropped and the old one stays.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll(file, bytes) && file.commit())
        return true;
    *reason = file.errorString();
    return false;
}

} // namespace platform
