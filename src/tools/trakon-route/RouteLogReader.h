#pragma once
// Reads a route log from beginning to end, one block of records at a time,
// so that memory stays one block whatever the log's size. Only whole
// records are read: the length at opening, cut down to a multiple of 56
// bytes, is all that is read, and a part record at the end (a log copied
// while the navigator appended to it) is left out and counted.

#include "navigator/route/RouteRecord.h"

#include <QFile>
#include <QString>
#include <optional>

namespace routetool {

struct LoggedRecord {
    qint64 index = 0; // the record's number in the log, from 0
    route::RouteRecord record;
};

class RouteLogReader {
public:
    // Opens the log; false with the reason when it cannot be read.
    bool open(const QString& path, QString* error);
    // The next record; nothing at the end of the whole records or on a read error.
    std::optional<LoggedRecord> next();

    qint64 wholeRecords() const { return wholeRecords_; }
    // Bytes past the last whole record, left out.
    qint64 partBytes() const { return partBytes_; }
    // Why reading stopped before the end, when it did.
    const QString& error() const { return error_; }

private:
    bool fill();

    QFile file_;
    qint64 wholeRecords_ = 0;
    qint64 partBytes_ = 0;
    qint64 index_ = 0;       // of the next record
    QByteArray buffer_;      // whole records of the current block
    qsizetype position_ = 0; // next record's offset in buffer_
    QString error_;
};

} // namespace routetool
