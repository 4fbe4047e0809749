// GPX files as the track display reads them: every point or the first
// fault with its line, and each point made into read-out texts.
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "navigator/route/GpxTrack.h"

#include <cmath>

namespace fuzz {

int gpx(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const int gmtOffset = int(in.byte() % 27) - 13; // the settings' range of offsets
    const QByteArray file = in.rest();
    const auto read = route::readGpx(file);
    if (const auto* fault = std::get_if<route::GpxFault>(&read)) {
        require(fault->line >= 1 && fault->line <= file.count('\n') + file.count('\r') + 1,
                "a fault outside the file's lines");
        require(!fault->reason.isEmpty(), "a fault without a reason");
        return 0;
    }
    for (const route::GpxPoint& point : std::get<std::vector<route::GpxPoint>>(read)) {
        require(std::abs(point.latitude) <= 90 && std::abs(point.longitude) <= 180, "a point out of range");
        const route::TrackPoint shown = route::gpxTrackPoint(point, gmtOffset);
        require(!shown.Latid.isEmpty() && !shown.Longi.isEmpty(), "a point without a position text");
    }
    return 0;
}

} // namespace fuzz
