#pragma once
// What a route log holds in a few lines: the first and last time (UTC),
// the number of points and of blocks with points, and the distance driven
// along the points: the steps within each run (TrackPoint.h), a run going
// on into the next block too; a gap, a jump or a time going back between
// points is not driven distance.

#include "TrackWriter.h"

namespace routetool {

class RouteSummary : public TrackWriter {
public:
    using TrackWriter::TrackWriter;
    void point(const TrackPoint& p) override;

    qint64 points() const { return points_; }
    int blocks() const { return blocks_; }
    double distanceMetres() const { return distance_; }
    std::optional<qint64> firstUtc() const { return first_; }
    std::optional<qint64> lastUtc() const { return last_ ? std::optional(last_->utc) : std::nullopt; }

    // The summary as text, with what the reading left out.
    void write(const QString& log, qint64 empty, qint64 repeats, qint64 unreadable, qint64 partBytes);

private:
    qint64 points_ = 0;
    int blocks_ = 0;
    double distance_ = 0;
    std::optional<qint64> first_;
    std::optional<TrackPoint> last_;
};

} // namespace routetool
