#pragma once
// The map database: building it from the corner files (".des") of a map
// directory, and finding the first map that holds a position. No widgets;
// files through the DOS file view.
//
// Latitudes and longitudes are signed decimal degrees (north and east
// positive); sizes are bitmap pixels.

#include "navigator/map/CornerFile.h"
#include "navigator/map/MapIndexRecord.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

namespace platform {
class DosFileSystem;
}

namespace map {

// The database of an installation: <drive>:\TRAKON\Autoload.KVL.
QString mapDatabasePath(QChar installDrive);

// The map directory of a map path: everything before its last backslash;
// empty without one.
QString mapDirectoryOf(const QString& mapPath);

// The names of a listing that end in ".des" (any case), in listing order.
QStringList cornerFileNames(const QStringList& listing);

// A corner file the build gave no record, and why: its fault, or nothing
// when it could not be read at all.
struct SkippedCornerFile {
    QString path;
    std::optional<CornerFault> fault;
};

struct MapDatabaseBuild {
    QByteArray records;                     // the new database: whole records only
    int cornerFiles = 0;                    // ".des" files found in the directory
    int indexed = 0;                        // records written; files that give no frame get none
    std::vector<SkippedCornerFile> skipped; // in listing order
    // The last file indexed, for the hemisphere boxes.
    std::optional<CornerReading> last;
};

// Reads every corner file of directory in the listing's order and makes a
// record for each that converts. Each file's edges are extrapolated with
// the size its own bitmap's header gives, or fallback when the bitmap
// cannot be read. onFile runs before each file with its full DOS path.
MapDatabaseBuild buildMapDatabase(const platform::DosFileSystem& files, const QString& directory,
                                  QSize fallback, const std::function<void(const QString&)>& onFile = {});

// Reads database records in file order and gives the first whose edges
// hold the position strictly (bottom < latitude < top, left < longitude <
// right); nothing when none does. Reads in blocks and stops at the match,
// so memory stays small whatever the database's size; a part record at the
// end is ignored.
std::optional<MapIndexRecord> findMapRecord(QIODevice& database, double latitude, double longitude);

} // namespace map
