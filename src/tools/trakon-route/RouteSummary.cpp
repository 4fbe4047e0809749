/*
 * Keeps running totals as points arrive in log order and prints them in write(), which adds to the
 * writer's buffer, so a flush() has to follow it.
 */
#include "RouteSummary.h"

namespace routetool {

void RouteSummary::point(const TrackPoint& p)
{
    // Points come in order, so a changed number means a new block; one without points is not
    // counted.
    if (!last_ || last_->block != p.block)
        ++blocks_;
    if (p.metresFromLast)
        distance_ += *p.metresFromLast;
    if (!first_)
        first_ = p.utc;
    last_ = p;
    ++points_;
}

void RouteSummary::write(const QString& log, qint64 empty, qint64 repeats, qint64 unreadable,
                         qint64 partBytes)
{
    add("log:      ");
    add(log.toStdString());
    add("\npoints:   ");
    addInteger(points_);
    add(" in ");
    addInteger(blocks_);
    add(blocks_ == 1 ? " block\n" : " blocks\n");
    // The first point sets first_ and last_ together, so this test covers both.
    if (first_) {
        add("first:    ");
        addUtc(*first_);
        add("\nlast:     ");
        addUtc(last_->utc);
        add("\n");
    }
    add("distance: ");
    addNumber(distance_ / 1000, 3);
    add(" km\nleft out: ");
    addInteger(empty);
    add(" empty records, ");
    addInteger(repeats);
    add(" repeated, ");
    addInteger(unreadable);
    add(" unreadable");
    if (partBytes > 0) {
        add(", ");
        addInteger(partBytes);
        add(" bytes of a part record at the end");
    }
    add("\n");
}

} // namespace routetool
