#pragma once
// The points of a route log as a track: each record that holds a recorded
// position, with signed degrees and its time in UTC. Left out: the zero
// record that opens every block and the zero records that fill up a block
// ended early; a record that repeats the one before it in its block (the
// navigator repeats the last position while the vehicle is off the map);
// and a record whose position or time cannot be (a damaged log).

#include "RouteLogReader.h"
#include "UtcClock.h"

#include <optional>

namespace routetool {

struct TrackPoint {
    int block = 0;
    double latitude = 0, longitude = 0; // decimal degrees, north and east positive
    qint64 utc = 0;                     // seconds since 1970-01-01 00:00:00 UTC
    int speedKnots = 0;                 // whole knots, as recorded
    int course = 0;                     // whole degrees, 0 to 359
};

class TrackPoints {
public:
    explicit TrackPoints(UtcClock clock) : clock_(clock) {}

    // The point of a record, or nothing when it is left out.
    std::optional<TrackPoint> take(const LoggedRecord& logged);

    qint64 empty() const { return empty_; }
    qint64 repeats() const { return repeats_; }
    qint64 unreadable() const { return unreadable_; }

private:
    UtcClock clock_;
    std::optional<LoggedRecord> previous_;
    qint64 empty_ = 0, repeats_ = 0, unreadable_ = 0;
};

} // namespace routetool
