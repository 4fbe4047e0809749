#include "navigator/map/MapFolder.h"

#include "platform/files/DosFileSystem.h"

namespace map {

QString folderOf(const QString& dosPath)
{
    const qsizetype cut = dosPath.lastIndexOf(u'\\');
    if (cut < 0)
        return {};
    QString folder = dosPath.left(cut);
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

} // namespace map
