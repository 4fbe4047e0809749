#include "tools/freespeech/ModelFolder.h"

#include <QDir>
#include <QFileInfo>

namespace freespeech {

QString defaultModelFolder()
{
    // The running program's own folder, also before (or without) a Qt
    // application object.
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString adapted = QDir::cleanPath(QDir(programFolder).filePath(AdaptedModelPlace));
    return isAdaptedModel(adapted) ? adapted : DebianModelFolder;
}

bool isAdaptedModel(const QString& modelFolder)
{
    // The script puts its stamp into the folder before it puts the folder
    // in place whole: a folder with it is complete.
    return QFileInfo::exists(modelFolder + QStringLiteral("/made-from.txt"));
}

double defaultThreshold(const QString& modelFolder)
{
    return isAdaptedModel(modelFolder) ? AdaptedModelThreshold : DebianModelThreshold;
}

} // namespace freespeech
