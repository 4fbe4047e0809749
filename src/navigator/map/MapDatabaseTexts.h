#pragma once
// The texts of the map database commands (AUTO, ZOEK) and the map search:
// status lines and warnings, Dutch and English.

#include "navigator/shell/ShellTexts.h"

namespace map {

namespace status {
extern const shell::Wording DatabaseLoaded;
extern const shell::Wording SearchingMap;
extern const shell::Wording NoMapFound;
} // namespace status

// AUTO: no corner file (".des") in the map directory, or no map directory.
shell::MessageText noCornerFilesMessage(const QString& language);
// ZOEK: no database, or one of 50 bytes or fewer.
shell::MessageText noDatabaseMessage(const QString& language);
// AUTO: the new database could not be written (the old one stays); reason
// in words.
shell::MessageText databaseNotWrittenMessage(const QString& path, const QString& reason,
                                             const QString& language);

} // namespace map
