#pragma once
// The route buffer and its route log file. Each navigation cycle with
// RouteSave "1" takes the current record; when 501 have been collected they
// are appended to the log as one block of 502 records, the first of them
// all zero bytes. Records of an unfinished block are not written.

#include "navigator/route/RouteRecord.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace platform {
class DosFileSystem;
}

namespace route {

inline constexpr int RouteBlockRecords = 502; // the zero record and 501 positions
// The log beside the program, after the install drive letter.
inline const QString RouteLogPath = QStringLiteral(":\\TRAKON\\ROUTE1.KVL");

// RouteBuffer: element 0 is never written and stays all zero bytes.
class RouteBuffer {
public:
    RouteBuffer() : records_(1) {}

    // Every navigation run starts a new block.
    void reset() { count_ = 0; }
    int count() const { return count_; }

    // Adds a record; the bytes of the block (502 x 56) when it is full, and
    // the count starts again from 0.
    std::optional<QByteArray> take(const RouteRecord& current);

private:
    std::vector<RouteRecord> records_; // elements 0 to count_
    int count_ = 0;
};

// TakeRouteRecord: adds the current record and appends a full block to the
// log of the install drive, whole or not at all. A failed append loses the
// block and navigation goes on; the reason is returned for the journal.
std::optional<QString> takeRouteRecord(RouteBuffer& buffer, const RouteRecord& current,
                                       const platform::DosFileSystem& files, QChar installDrive);

} // namespace route
