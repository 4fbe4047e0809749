/*
 * Builds the map database from a directory's corner files and looks positions up in it. The build
 * lists the directory once and takes both the corner files and the bitmaps beside them from that
 * listing; each corner file that reads completely becomes one encoded record. The search walks the
 * records in stored order and decodes in full only the one that matches, so where maps overlap,
 * the listing order at build time decides which is found.
 */
#include "navigator/map/MapDatabase.h"

#include "navigator/map/BmpHeader.h"
#include "platform/files/DosFileSystem.h"
#include "text/TextRules.h"

#include <QHash>
#include <QIODevice>
#include <QSet>

namespace map {

using namespace Qt::StringLiterals;

namespace {

// Records read at a time by the search.
constexpr qint64 SearchBlockRecords = 4096;

// The files of one folder as Windows finds a name among them: the exact
// name, else the first in name order that differs only in case. One listing
// serves every name, so a folder of n maps is not listed n times.
class FolderNames {
public:
    explicit FolderNames(const QStringList& listing)
    {
        for (const QString& name : listing) {
            exact_.insert(name);
            // A key not seen before gives an empty string here, so the first name of a group
            // always enters. Of a.bmp and A.BMP, both under the key a.bmp, A.BMP stays, as
            // capitals sort before small letters.
            QString& first = byLowerCase_[name.toLower()];
            if (first.isEmpty() || name < first)
                first = name;
        }
    }
    std::optional<QString> find(const QString& name) const
    {
        if (exact_.contains(name))
            return name;
        const auto found = byLowerCase_.constFind(name.toLower());
        return found == byLowerCase_.cend() ? std::nullopt : std::optional(*found);
    }

private:
    QSet<QString> exact_;
    QHash<QString, QString> byLowerCase_;
};

} // namespace

QString mapDatabasePath(QChar installDrive)
{
    return QString(installDrive) + u":\\TRAKON\\Autoload.KVL"_s;
}

QString mapDirectoryOf(const QString& mapPath)
{
    // A file in a drive's root gives the bare drive, C:\A.bmp becoming C:, where folderOf keeps
    // the backslash.
    const qsizetype slash = mapPath.lastIndexOf(u'\\');
    return slash < 0 ? QString() : mapPath.left(slash);
}

QStringList cornerFileNames(const QStringList& listing)
{
    QStringList names;
    for (const QString& name : listing)
        if (name.endsWith(u".des"_s, Qt::CaseInsensitive))
            names << name;
    return names;
}

MapDatabaseBuild buildMapDatabase(const platform::DosFileSystem& files, const QString& directory,
                                  QSize fallback, const std::function<void(const QString&)>& onFile)
{
    MapDatabaseBuild build;
    if (directory.isEmpty())
        return build;
    // A directory that cannot be listed counts as an empty one: the build comes back with no
    // corner files and no records.
    const QStringList listing = files.listFiles(directory).value_or(QStringList());
    const FolderNames folder(listing);
    const QStringList names = cornerFileNames(listing);
    build.cornerFiles = int(names.size());
    build.records.reserve(names.size() * MapIndexRecordSize);
    for (const QString& name : names) {
        const QString path = directory + u'\\' + name;
        if (onFile)
            onFile(path);
        const std::optional<QByteArray> bytes = files.read(path, CornerFileReadLimit);
        if (!bytes) {
            build.skipped.push_back({path, std::nullopt});
            continue;
        }
        // The bitmap beside it, found in the listing: a missing one is not
        // looked for again on the disk.
        const std::optional<QString> bitmap = folder.find(text::left(name, int(name.size()) - 3) + u"bmp"_s);
        // Only the header bytes of the bitmap are read. The fallback serves when the listing has
        // no such bitmap and when its header gives no size.
        const QSize size =
            bitmap
                ? bitmapSize(files.read(directory + u'\\' + *bitmap, BmpHeaderBytes).value_or(QByteArray()))
                      .value_or(fallback)
                : fallback;
        CornerReading reading = readCornerFile(*bytes, size.width(), size.height());
        if (!reading.complete) {
            build.skipped.push_back({path, reading.fault});
            continue;
        }
        // The record must be made before the reading is moved into last, which leaves its contents
        // unspecified.
        build.records += encodeMapIndexRecord(indexRecordOf(path, reading));
        ++build.indexed;
        build.last = std::move(reading);
    }
    return build;
}

std::optional<MapIndexRecord> findMapRecord(QIODevice& database, double latitude, double longitude)
{
    QByteArray block;
    for (;;) {
        // Reading starts where the device stands, so the caller must hand it over at a record
        // boundary. A full block is 4096 x 140 = 573440 bytes.
        block = database.read(SearchBlockRecords * MapIndexRecordSize);
        // The division drops a part record: 300 bytes hold 2 records, and the other 20 are
        // ignored.
        const qsizetype whole = block.size() / MapIndexRecordSize;
        for (qsizetype k = 0; k < whole; ++k) {
            const char* record = block.constData() + k * MapIndexRecordSize;
            const MapEdges e = signedEdgesAt(record);
            if (e.bottom < latitude && latitude < e.top && e.left < longitude && longitude < e.right)
                return decodeMapIndexRecord(record, MapIndexRecordSize);
        }
        // A short block ends the search. When the size is an exact multiple of a block, one more
        // read comes back empty and ends it here.
        if (block.size() < SearchBlockRecords * MapIndexRecordSize)
            return std::nullopt;
    }
}

} // namespace map
