/*
 * Looks a name up exactly before scanning without regard to case, and puts into words why a path
 * cannot be read; an empty string means not found from the first function, but no objection from
 * the second.
 */
#include "FolderLookup.h"

#include "platform/files/RegularFile.h"

#include <QFile>
#include <QFileInfo>

namespace mapimport {

QString findInFolder(const QDir& folder, const QString& name)
{
    if (name.isEmpty())
        return {};
    if (QFileInfo::exists(folder.filePath(name)))
        return folder.filePath(name);
    // Reached only when the exact spelling is absent.
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return {};
}

QString notARegularFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral("%1: no such file").arg(path);
    // The platform's open names the kind, and a FIFO does not hold it.
    QFile file(path);
    QString reason;
    if (!platform::openRegularFile(file, &reason))
        return QStringLiteral("%1 is not a regular file: %2").arg(path, reason);
    return {};
}

} // namespace mapimport
