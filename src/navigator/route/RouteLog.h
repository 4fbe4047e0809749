#pragma once
// The route buffer and its route log file. Each navigation cycle with
// RouteSave "1" takes the current record; when 501 have been collected they
// are appended to the log as one block of 502 records, the first of them
// all zero bytes. When navigation ends, the records of the unfinished block
// are appended as a whole block too, filled up with all-zero records, so
// that the log keeps its block layout and the play-back skips the filler.
// Blocks the log cannot take (a full disk) are kept in memory, the newest
// UnsavedBlockLimit of them, and appended before the next block. The
// records of the unfinished block are kept in the log's journal as well
// (RouteJournal), so that an end without a clean stop loses none of them.

#include "navigator/route/RouteJournal.h"
#include "navigator/route/RouteRecord.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace platform {
class DosFileSystem;
}

namespace route {

inline constexpr int RouteBlockRecords = 502; // the zero record and 501 positions
// Blocks kept in memory while the log cannot be written: an hour of driving
// at five fixes a second (1,000 s a block at one fix a second), about 1 MB.
inline constexpr int UnsavedBlockLimit = 36;
// The log beside the program, after the install drive letter.
inline const QString RouteLogPath = QStringLiteral(":\\TRAKON\\ROUTE1.KVL");

// What an append to the log came to.
struct RouteAppend {
    QString error;             // why the log could not be written; empty when every block is in it
    int written = 0;           // blocks appended, kept ones included
    int waiting = 0;           // blocks kept in memory for a later append
    int dropped = 0;           // blocks lost by this append because the memory limit was reached
    bool firstFailure = false; // the first failure since the navigation run started
    bool hadWaiting = false;   // blocks were kept from an earlier failure
};

// RouteBuffer: element 0 is never written and stays all zero bytes.
class RouteBuffer {
public:
    RouteBuffer() : records_(1) {}

    // Every navigation run starts a new block; the blocks kept from an
    // earlier run stay, and a failure is news again.
    void reset()
    {
        count_ = 0;
        failureTold_ = false;
    }
    int count() const { return count_; }
    // Blocks kept in memory because the log could not take them.
    int waiting() const { return int(unsaved_.size()); }

    // Adds a record; the bytes of the block (502 x 56) when it is full, and
    // the count starts again from 0.
    std::optional<QByteArray> take(const RouteRecord& current);
    // The records collected since the last block as a whole block: the zero
    // record, those records, and zero records up to 502; nothing when none
    // has been collected. The count starts again from 0.
    std::optional<QByteArray> closeBlock();

    // Appends the kept blocks, oldest first, and then block (when given) to
    // the log at dosPath, each whole or not at all. What the log cannot take
    // is kept, the oldest dropped beyond UnsavedBlockLimit. A part record at
    // the log's end (an append cut short by a crash) is cut off first.
    RouteAppend append(std::optional<QByteArray> block, const platform::DosFileSystem& files,
                       const QString& dosPath);

    // The unfinished block's records on the disk beside the log.
    RouteJournal& journal() { return journal_; }

private:
    QByteArray blockBytes() const;

    std::vector<RouteRecord> records_; // elements 0 to count_
    int count_ = 0;
    std::deque<QByteArray> unsaved_; // oldest first
    bool failureTold_ = false;
    RouteJournal journal_;
};

// TakeRouteRecord: adds the current record and appends a full block to the
// log of the install drive, with the blocks kept from failed appends before
// it. Nothing when no append was due.
std::optional<RouteAppend> takeRouteRecord(RouteBuffer& buffer, const RouteRecord& current,
                                           const platform::DosFileSystem& files, QChar installDrive);

// Navigation ends: the records of the unfinished block go to the log as a
// whole block, after the kept blocks. Nothing when there was nothing to write.
std::optional<RouteAppend> endRouteBlock(RouteBuffer& buffer, const platform::DosFileSystem& files,
                                         QChar installDrive);

} // namespace route
