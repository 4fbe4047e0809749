#include "FolderLookup.h"

#include <QFileInfo>

#include <filesystem>

namespace mapimport {

QString findInFolder(const QDir& folder, const QString& name)
{
    if (name.isEmpty())
        return {};
    if (QFileInfo::exists(folder.filePath(name)))
        return folder.filePath(name);
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return {};
}

QString notARegularFile(const QString& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path.toStdString(), error);
    if (!std::filesystem::exists(status))
        return QStringLiteral("%1: no such file").arg(path);
    if (!std::filesystem::is_regular_file(status))
        return QStringLiteral("%1 is not a regular file (a folder, a FIFO or a device): give the map's file")
            .arg(path);
    return {};
}

} // namespace mapimport
