// The route log as the play-back walks it: records at 56 x n decoded as the
// log reader decodes them, found by the start-moment search at any start
// and speed, with the time the play-back shows. The log is held in memory here; the
// reader's file does nothing but hand out those 56 bytes.
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "navigator/route/RouteLogReader.h"

namespace fuzz {

int routeLog(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const double startTime = in.number();
    const int speed = in.byte() % 11; // the play-back slider, 0 to 10
    const QByteArray log = in.rest();
    const qint64 count = log.size() / route::RouteRecordSize;

    const auto read = [&log, count](qint64 index) -> std::optional<route::RouteRecord> {
        if (index < 0 || index >= count)
            return std::nullopt;
        return route::decodeRouteRecord(log.mid(index * route::RouteRecordSize, route::RouteRecordSize));
    };
    route::RouteLogSearch search(read, count, startTime, [speed] { return speed == 0 ? 1 : speed * speed; });
    qint64 shownRecords = 0;
    while (const std::optional<route::RouteRecord> record = search.next()) {
        require(record->kind == 'M' && record->time >= startTime,
                "the play-back shows a record before its start");
        require(route::encodeRouteRecord(*record).size() == route::RouteRecordSize,
                "a record not of 56 bytes");
        route::timeOfRecord(record->time);
        require(++shownRecords <= count, "the play-back shows more records than the log holds");
        require(search.progress() >= 0 && search.progress() <= 100, "a progress outside 0-100");
    }
    return 0;
}

} // namespace fuzz
