#pragma once
// Where the user's maps are: the folder the LAAD dialog opens in, and the
// installation's own map folder, <drive>:\KAARTEN, which holds the demo maps
// and the maps the map tools make.

#include <QChar>
#include <QString>

namespace platform {
class DosFileSystem;
}

namespace map {

inline const QString InstalledMapFolder = QStringLiteral(":\\KAARTEN");

// The DOS folder of a DOS file path ("C:\MAPS\A.bmp" gives "C:\MAPS", a
// file in a drive's root gives "C:\"); empty for a path without a folder.
QString folderOf(const QString& dosPath);

// The folder the map dialog opens in: that of the current map (mapPath,
// empty before the first), else the installation's map folder when it
// exists; empty when neither is there (the dialog then opens in the
// current directory).
QString mapDialogFolder(const QString& mapPath, QChar installDrive, const platform::DosFileSystem& files);

// Whether the installation has a map to show: a map database with an entry,
// or a bitmap somewhere under its map folder.
bool hasInstalledMaps(QChar installDrive, const platform::DosFileSystem& files);

} // namespace map
