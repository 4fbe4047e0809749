/*
 * Gives out a log's records one by one from a buffer of at most one block. open() fixes how many
 * whole records there are, next() decodes at position_ and calls fill() once the buffer is used
 * up. A short read lowers the record count, so the fill after it finds nothing left and reading
 * ends.
 */
#include "RouteLogReader.h"

#include "navigator/route/RouteLog.h"
#include "platform/files/RegularFile.h"

namespace routetool {

namespace {

constexpr qint64 BlockBytes = qint64(route::RouteBlockRecords) * route::RouteRecordSize;

} // namespace

bool RouteLogReader::open(const QString& path, QString* error)
{
    file_.setFileName(path);
    QString reason;
    if (!platform::openRegularFile(file_, &reason)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, reason);
        return false;
    }
    const qint64 size = file_.size();
    wholeRecords_ = size / route::RouteRecordSize;
    // With records of 56 bytes, a log of 120 bytes has 2 whole records and 8 bytes over.
    partBytes_ = size % route::RouteRecordSize;
    buffer_.reserve(BlockBytes);
    return true;
}

bool RouteLogReader::fill()
{
    const qint64 left = (wholeRecords_ - index_) * route::RouteRecordSize;
    if (left <= 0)
        return false;
    buffer_.resize(std::min(left, BlockBytes));
    const qint64 got = file_.read(buffer_.data(), buffer_.size());
    if (got != buffer_.size()) {
        // The log was cut while being read: stop at what is whole.
        error_ =
            QStringLiteral("the log ended early (after record %1): %2").arg(index_).arg(file_.errorString());
        // 130 bytes got are cut to 112, 2 records, which next() still gives out. A failed read
        // returns a negative count and leaves the buffer empty.
        buffer_.resize(got < 0 ? 0 : got - got % route::RouteRecordSize);
        wholeRecords_ = index_ + buffer_.size() / route::RouteRecordSize;
    }
    position_ = 0;
    return !buffer_.isEmpty();
}

std::optional<LoggedRecord> RouteLogReader::next()
{
    if (position_ >= buffer_.size() && !fill())
        return std::nullopt;
    const auto record = route::decodeRouteRecord(
        QByteArray::fromRawData(buffer_.constData() + position_, route::RouteRecordSize));
    position_ += route::RouteRecordSize;
    const qint64 index = index_++;
    return LoggedRecord{index, *record};
}

} // namespace routetool
