/*
 * Settles where the map dialog opens and whether there is a map to show. Both questions go first
 * to what is already known, the current map's folder or the database, and only then to the
 * installed map folder.
 */
#include "navigator/map/MapFolder.h"

#include "navigator/map/MapDatabase.h"
#include "navigator/map/MapIndexRecord.h"
#include "platform/files/DosFileSystem.h"

#include <QDirIterator>

namespace map {

QString folderOf(const QString& dosPath)
{
    const qsizetype cut = dosPath.lastIndexOf(u'\\');
    if (cut < 0)
        return {};
    QString folder = dosPath.left(cut);
    // On DOS a bare C: means the drive's current directory, so a root keeps its backslash.
    if (folder.endsWith(u':'))
        folder += u'\\';
    return folder;
}

QString mapDialogFolder(const QString& mapPath, QChar installDrive, const platform::DosFileSystem& files)
{
    const QString current = folderOf(mapPath);
    if (!current.isEmpty() && files.isDirectory(current))
        return current;
    const QString installed = QString(installDrive) + InstalledMapFolder;
    if (files.isDirectory(installed))
        return installed;
    return {};
}

bool hasInstalledMaps(QChar installDrive, const platform::DosFileSystem& files)
{
    // A missing database counts as 0 bytes; under 140 bytes it holds no whole record.
    if (files.fileSize(mapDatabasePath(installDrive)).value_or(0) >= MapIndexRecordSize)
        return true;
    const auto folder = files.toHost(QString(installDrive) + InstalledMapFolder);
    if (!folder)
        return false;
    QDirIterator bitmaps(*folder, {QStringLiteral("*.bmp"), QStringLiteral("*.BMP")}, QDir::Files,
                         QDirIterator::Subdirectories);
    // One bitmap settles it, so the rest is not walked.
    return bitmaps.hasNext();
}

} // namespace map
