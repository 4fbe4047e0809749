#include "navigator/route/RouteLogReader.h"

#include <algorithm>

namespace route {

RouteLogReader::RouteLogReader(const QString& hostPath) : file_(hostPath)
{
    if (file_.open(QIODevice::ReadOnly))
        count_ = file_.size() / RouteRecordSize;
}

std::optional<RouteRecord> RouteLogReader::read(qint64 index)
{
    if (index < 0 || index >= count_ || !file_.seek(index * RouteRecordSize))
        return std::nullopt;
    return decodeRouteRecord(file_.read(RouteRecordSize));
}

RouteLogSearch::RouteLogSearch(ReadRecord read, qint64 count, double startTime, std::function<int()> step)
    : read_(std::move(read)), count_(count), startTime_(startTime), step_(std::move(step)), n_(step_())
{
}

std::optional<RouteRecord> RouteLogSearch::next()
{
    while (true) {
        if (index_ >= count_) {
            if (!searching_)
                return std::nullopt;
            // The strides passed the end: the records after the last one
            // may still be at or after the start.
            searching_ = false;
            index_ = std::max<qint64>(1, index_ - RouteSearchStride + 1);
            continue;
        }
        const std::optional<RouteRecord> record = read_(index_);
        if (!record)
            return std::nullopt;
        // The zero records of the blocks hold no position.
        const bool qualifies = record->kind == 'M' && record->time >= startTime_;
        bool show = false;
        if (qualifies && searching_) {
            // Back to the record after the last stride that did not
            // qualify: the first record at or after the start is shown
            // first, and the drive plays in its order.
            index_ = std::max<qint64>(1, index_ - RouteSearchStride + 1);
            searching_ = false;
            continue;
        }
        if (qualifies) {
            if (!found_) {
                first_ = index_;
                visited_ = 0;
                found_ = true;
            }
            if (n_ >= 2) {
                --n_;
            } else {
                n_ = std::max(1, step_());
                show = true;
            }
        }
        index_ += searching_ ? RouteSearchStride : 1;
        ++visited_;
        if (show)
            return record;
    }
}

int RouteLogSearch::progress() const
{
    if (!found_ || count_ <= first_)
        return 0;
    return int(std::clamp<qint64>(100 * visited_ / (count_ - first_), 0, 100));
}

} // namespace route
