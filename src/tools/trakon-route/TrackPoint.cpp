/*
 * Sifts the log's records into track points, counting each one left out under a single reason. The
 * order of the tests decides which: empty, then repeated, then unreadable.
 */
#include "TrackPoint.h"

#include <cmath>

namespace routetool {

namespace {

constexpr int DegreesInCircle = 360;
// Times after this are no times of a log (year 2200 and beyond).
constexpr double LatestRecordSeconds = 6.4e9;

} // namespace

std::optional<TrackPoint> TrackPoints::take(const LoggedRecord& logged)
{
    const route::RouteRecord& r = logged.record;
    if (r == route::RouteRecord{}) {
        ++empty_;
        return std::nullopt;
    }
    const bool repeat = previous_ && previous_->block == logged.block && previous_->record == r;
    // Kept before the checks below, so a second copy of an unreadable record counts as a repeat.
    previous_ = logged;
    if (repeat) {
        ++repeats_;
        return std::nullopt;
    }
    const bool letters = (r.latitudeLetter == 'N' || r.latitudeLetter == 'S') &&
                         (r.longitudeLetter == 'E' || r.longitudeLetter == 'W');
    // Written as negated ranges because a NaN fails every comparison and so is refused too.
    if (r.kind != 'M' || !letters || !(r.latitude >= 0 && r.latitude <= 90) ||
        !(r.longitude >= 0 && r.longitude <= 180) || !(r.time >= 0 && r.time < LatestRecordSeconds)) {
        ++unreadable_;
        return std::nullopt;
    }
    TrackPoint p;
    p.block = logged.block;
    p.latitude = r.latitudeLetter == 'S' ? -r.latitude : r.latitude;
    p.longitude = r.longitudeLetter == 'W' ? -r.longitude : r.longitude;
    // 180 degrees west and east are one meridian; GPX writes it as -180.
    if (p.longitude == 180)
        p.longitude = -180;
    p.utc = clock_.utcOf(r.time);
    p.speedKnots = r.speedKnots;
    // The remainder of a negative number is negative in C++: -10 stays -10, then becomes 350.
    p.course = ((r.course % DegreesInCircle) + DegreesInCircle) % DegreesInCircle;
    return p;
}

} // namespace routetool
