#pragma once
// One record of the map database (Autoload.KVL): where a calibrated map
// lies. Exactly 140 bytes, no header before the first; texts are 8-bit and
// blank-padded on the right, numbers little-endian IEEE doubles:
//
//     0  path of the corner file (".des"), cut to 36 characters
//    36  hemisphere letters of the top, bottom, left and right edge
//    40  lines 1, 2 and 3 of the corner file, 15 characters each, with
//        their CR LF when shorter
//    85  15 reserved bytes, zero
//   100  magnitudes of the top, bottom, left and right edge (decimal degrees)
//   132  8 reserved bytes, zero
//
// Encoding and decoding are pure.

#include "navigator/map/CornerFile.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace map {

inline constexpr int MapIndexRecordSize = 140;
inline constexpr int MapIndexPathLength = 36;
inline constexpr int MapIndexLineLength = 15;

struct MapIndexRecord {
    QByteArray path; // DOS path of the corner file, as stored (cut and padded)
    char topLetter = 'N', bottomLetter = 'N', leftLetter = 'E', rightLetter = 'E';
    QByteArray line1, line2, line3; // as stored (cut and padded)
    MapEdges magnitudes;

    // The edges with the letters' signs: south and west negative.
    MapEdges signedEdges() const;
    // The bitmap: the path without its padding, the last three characters
    // replaced by "bmp".
    QString bitmapPath() const;
    bool operator==(const MapIndexRecord&) const = default;
};

// A record for a corner file read completely (CornerReading::complete):
// its path, its first three lines and the magnitudes of its extrapolated
// edges with the letters that give them their signs (the reference points'
// letters, unless an edge was extrapolated across the equator or the zero
// meridian), so that the record holds the very edges LAAD reads.
MapIndexRecord indexRecordOf(const QString& cornerPath, const CornerReading& reading);

// The 140 bytes of a record; texts are cut and padded here.
QByteArray encodeMapIndexRecord(const MapIndexRecord& record);
// A record from 140 bytes at bytes; nothing when fewer remain.
std::optional<MapIndexRecord> decodeMapIndexRecord(const char* bytes, qsizetype available);
// Only the signed edges of the 140 bytes at bytes, for a search that reads
// every record.
MapEdges signedEdgesAt(const char* bytes);

} // namespace map
