// The map database: its 140-byte records decoded and encoded again, and the
// map search over a database file for a position, as the navigation loop
// runs it when the vehicle leaves its map.
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "navigator/map/MapDatabase.h"
#include "navigator/map/MapIndexRecord.h"

#include <QBuffer>

namespace fuzz {

int mapIndex(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const double latitude = in.number();
    const double longitude = in.number();
    QByteArray database = in.rest();

    for (qsizetype at = 0; at < database.size(); at += map::MapIndexRecordSize) {
        const std::optional<map::MapIndexRecord> record =
            map::decodeMapIndexRecord(database.constData() + at, database.size() - at);
        if (!record) {
            require(database.size() - at < map::MapIndexRecordSize, "a whole record that does not decode");
            break;
        }
        record->bitmapPath();
        const QByteArray encoded = map::encodeMapIndexRecord(*record);
        require(encoded.size() == map::MapIndexRecordSize, "an encoded record not of 140 bytes");
        const std::optional<map::MapIndexRecord> again =
            map::decodeMapIndexRecord(encoded.constData(), encoded.size());
        require(again && map::encodeMapIndexRecord(*again) == encoded,
                "a record does not survive its encoding");
    }

    QBuffer file(&database);
    file.open(QIODevice::ReadOnly);
    if (const std::optional<map::MapIndexRecord> found = map::findMapRecord(file, latitude, longitude)) {
        const map::MapEdges e = found->signedEdges();
        require(e.bottom < latitude && latitude < e.top && e.left < longitude && longitude < e.right,
                "the map search found a map that does not hold the position");
    }
    return 0;
}

} // namespace fuzz
