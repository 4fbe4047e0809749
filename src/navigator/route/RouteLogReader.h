#pragma once
// The route log read back for play-back: the file stays open and records
// are read one at a time at 56 x n, so that memory does not grow with the
// log. Only whole records count: a cut-off record at the end (a copy that
// stopped short, a crash while appending) is not one.

#include "navigator/route/RouteRecord.h"

#include <QFile>
#include <QString>
#include <functional>
#include <optional>

namespace route {

class RouteLogReader {
public:
    // Opens the log at hostPath for reading; a missing or unreadable log
    // reads as one without records.
    explicit RouteLogReader(const QString& hostPath);

    // Whole records in the log.
    qint64 count() const { return count_; }
    // Record index; nothing past the whole records or when the read fails.
    std::optional<RouteRecord> read(qint64 index);

private:
    QFile file_;
    qint64 count_ = 0;
};

// Records one step apart at this stride while the start moment is sought.
inline constexpr qint64 RouteSearchStride = 200;

// PlayRouteLog's walk through the log: the records whose time is at or
// after the start moment, every n-th of them. While searching it strides
// 200 records at a time from record 1 (record 0 opens the first block and
// is never read); at the first stride that lands on a qualifying record it
// steps back to the record after the stride before and goes on one record
// at a time, so that the first record at or after the start is the first
// shown and the records play in their order; strides that pass the end
// step back the same way, so that the last records are found too. Records older than the start
// and the all-zero records that open and fill the blocks are passed over
// without counting towards n.
class RouteLogSearch {
public:
    using ReadRecord = std::function<std::optional<RouteRecord>(qint64 index)>;
    // step: n for the next shown record, read each time one is shown (the
    // play-back speed v x v, or 1).
    RouteLogSearch(ReadRecord read, qint64 count, double startTime, std::function<int()> step);

    // The next record to show; nothing when the log has ended (or a record
    // could not be read).
    std::optional<RouteRecord> next();
    // Any record at or after the start moment was met.
    bool found() const { return found_; }
    // 100 x the records examined since the first qualifying one over the
    // records from there to the end; 0 to 100.
    int progress() const;
    // The index the walk examines next.
    qint64 index() const { return index_; }

private:
    ReadRecord read_;
    qint64 count_;
    double startTime_;
    std::function<int()> step_;
    qint64 index_ = 1;
    qint64 visited_ = 0;
    qint64 first_ = 0;
    bool searching_ = true;
    bool found_ = false;
    int n_ = 1;
};

} // namespace route
