#pragma once
// GPX 1.0 and 1.1 files for the track display: the points of every track
// (trk/trkseg/trkpt) and every route (rte/rtept), in the order of the file;
// waypoints (wpt) are passed over, as the waypoint lines of the other
// layouts are. Each point carries its own hemispheres (signed degrees) and,
// where the file gives one, its time, converted to UTC. Pure: bytes in,
// points or the first fault with its line out; the caller reads the file.

#include "navigator/route/TrackFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QXmlStreamReader>
#include <optional>
#include <variant>
#include <vector>

namespace route {

// A GPX file by its name: ending in ".gpx" in any case.
bool isGpxFileName(const QString& fileName);

struct GpxPoint {
    double latitude = 0;           // degrees, south negative
    double longitude = 0;          // degrees, west negative
    std::optional<QDateTime> time; // UTC; route points usually have none
};

// Why a file could not be read, and where: the line (from 1) and the
// reason in words.
struct GpxFault {
    qint64 line = 0;
    QString reason;
};

// All points of the file, or the first fault: XML that is not well formed,
// a root that is not <gpx>, a point without a readable lat or lon in range,
// a <time> that is not an ISO 8601 time. No points at all is no fault.
std::variant<std::vector<GpxPoint>, GpxFault> readGpx(const QByteArray& bytes);

// The same in steps, so that a caller can give the window its turn between
// them while a large file is read.
class GpxReader {
public:
    static constexpr int TokensAStep = 20000; // XML tokens: a few milliseconds of work
    // bytes must outlive the reader.
    explicit GpxReader(const QByteArray& bytes);
    ~GpxReader();
    // Reads up to tokens more XML tokens; false once the file has been
    // read to its end or its first fault.
    bool readSome(int tokens);
    // How much of the file has been read, 0 to 1.
    double fraction() const;
    // What readGpx gives, once readSome has returned false.
    std::variant<std::vector<GpxPoint>, GpxFault> result();

private:
    QXmlStreamReader xml_;
    qint64 size_;
    std::vector<GpxPoint> points_;
    std::optional<GpxFault> fault_;
    bool inPoint_ = false;
    bool rootSeen_ = false;
};

// The point as the read-outs show it: degrees with the decimal comma
// without sign, its hemisphere letters, the time moved by gmtOffset hours
// ("hh:mm:ss", the date "dd-mm-yyyy" of that moment). A point without a
// time leaves Tijds and Datum empty.
TrackPoint gpxTrackPoint(const GpxPoint& point, int gmtOffset);

} // namespace route
