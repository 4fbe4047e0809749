#pragma once
// The texts of the map database commands (AUTO, ZOEK) and the map search:
// status lines and warnings, Dutch and English.

#include "navigator/map/MapDatabase.h"
#include "navigator/shell/texts/ShellTexts.h"

#include <vector>

namespace shell {

namespace status {
extern const Wording DatabaseLoaded;
extern const Wording SearchingMap;
extern const Wording NoMapFound;
} // namespace status

// AUTO's end when corner files gave no record: the status line after
// " DATABASE LOADED ! ", with the count and the first names
// ("2 FILES SKIPPED: Broken.des, Bad.des"), and the lines for the log box,
// one a file with its reason for the first few, then how many more.
QString skippedStatus(const std::vector<map::SkippedCornerFile>& skipped, const QString& language);
QStringList skippedLog(const std::vector<map::SkippedCornerFile>& skipped, int cornerFiles,
                       const QString& language);

// AUTO: no corner file (".des") in the map directory, or no map directory.
MessageText noCornerFilesMessage(const QString& language);
// ZOEK: no database, or one of 50 bytes or fewer.
MessageText noDatabaseMessage(const QString& language);
// AUTO: the new database could not be written (the old one stays); reason
// in words.
MessageText databaseNotWrittenMessage(const QString& path, const QString& reason, const QString& language);

} // namespace shell
