#pragma once
// The points of a route log as a track: each record that holds a recorded
// position, with signed degrees and its time in UTC. Left out: the zero
// record that opens every block and the zero records that fill up a block
// ended early; a record that repeats the one before it in its block (the
// navigator repeats the last position while the vehicle is off the map);
// and a record whose position, time, speed or course cannot be (a damaged
// log).
//
// Blocks and runs are found by what the log holds, not by where a record
// lies: a log cut back after a power failure puts the next block at any
// record, so a block is what follows a zero record. A run of points goes
// on while time runs forward without a gap and each step could have been
// driven; a time going back, a gap or a jump in place starts a new run.

#include "RouteLogReader.h"
#include "UtcClock.h"

#include <optional>

namespace routetool {

// The longest time between two points of one run, in seconds.
inline constexpr qint64 MaxGapSeconds = 10;
// The fastest step between two points that is still driving, in metres a
// second (360 km/h); a step in the same second may go that far too.
inline constexpr double MaxDrivenMetresPerSecond = 100;
// The largest speed a record can hold, in knots: the read-out has three digits.
inline constexpr int MaxRecordedKnots = 999;

struct TrackPoint {
    int block = 0;   // the block of the log, from 0, counted by its opening zero records
    int segment = 0; // the run within the blocks, from 0: a new one at each block and each break
    // Metres driven from the point before, when this one goes on its run
    // (across a block's start too); nothing when it starts a run.
    std::optional<double> metresFromLast;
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
    int block_ = -1;
    bool afterZero_ = true;                      // the next record with a position opens a block
    std::optional<route::RouteRecord> previous_; // in the current block
    std::optional<TrackPoint> last_;
    int segment_ = -1;
    qint64 empty_ = 0, repeats_ = 0, unreadable_ = 0;
};

} // namespace routetool
