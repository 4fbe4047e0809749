/*
 * Turns log records into track points, deciding what is left out and where a run begins. take()
 * sorts out zero records first, then repeats, then impossible values, and measures what remains
 * against last_, the last point given out. Records must come in log order, since blocks, repeats
 * and runs all rest on what went before.
 */
#include "TrackPoint.h"

#include "navigator/route/TrackMotion.h"

#include <algorithm>

namespace routetool {

namespace {

constexpr int DegreesInCircle = 360;
// Times after this are no times of a log (year 2200 and beyond).
constexpr double LatestRecordSeconds = 6.4e9;

bool possible(const route::RouteRecord& r)
{
    const bool letters = (r.latitudeLetter == 'N' || r.latitudeLetter == 'S') &&
                         (r.longitudeLetter == 'E' || r.longitudeLetter == 'W');
    return r.kind == 'M' && letters && r.latitude >= 0 && r.latitude <= 90 && r.longitude >= 0 &&
           r.longitude <= 180 && r.time >= 0 && r.time < LatestRecordSeconds && r.speedKnots >= 0 &&
           r.speedKnots <= MaxRecordedKnots && r.course >= 0 && r.course <= DegreesInCircle;
}

} // namespace

std::optional<TrackPoint> TrackPoints::take(const LoggedRecord& logged)
{
    const route::RouteRecord& r = logged.record;
    if (r == route::RouteRecord{}) {
        ++empty_;
        afterZero_ = true;
        return std::nullopt;
    }
    if (afterZero_) {
        ++block_;
        afterZero_ = false;
        // Forgotten so that a block's first record counts even when it equals the last one of the
        // block before.
        previous_.reset();
    }
    const bool repeat = previous_ == r;
    // Kept before the check below, so a damaged record that repeats is counted as unreadable once
    // and then as a repeat.
    previous_ = r;
    if (repeat) {
        ++repeats_;
        return std::nullopt;
    }
    if (!possible(r)) {
        ++unreadable_;
        return std::nullopt;
    }
    TrackPoint p;
    p.block = block_;
    p.latitude = r.latitudeLetter == 'S' ? -r.latitude : r.latitude;
    p.longitude = r.longitudeLetter == 'W' ? -r.longitude : r.longitude;
    // 180 degrees west and east are one meridian; GPX writes it as -180.
    if (p.longitude == 180)
        p.longitude = -180;
    p.utc = clock_.utcOf(r.time);
    p.speedKnots = r.speedKnots;
    p.course = r.course % DegreesInCircle;

    if (last_ && p.utc >= last_->utc && p.utc - last_->utc <= MaxGapSeconds) {
        const double metres =
            route::greatCircleMetres(last_->latitude, last_->longitude, p.latitude, p.longitude);
        // Points 3 s apart may lie 300 m apart; in the same second, counted as one, 100 m.
        if (metres <= MaxDrivenMetresPerSecond * double(std::max<qint64>(p.utc - last_->utc, 1)))
            p.metresFromLast = metres;
    }
    // A new block starts a new segment even where the step into it is driven distance.
    if (!p.metresFromLast || p.block != last_->block)
        ++segment_;
    p.segment = segment_;
    last_ = p;
    return p;
}

} // namespace routetool
