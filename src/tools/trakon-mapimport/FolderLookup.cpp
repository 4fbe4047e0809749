#include "FolderLookup.h"

#include <QFileInfo>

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

} // namespace mapimport
