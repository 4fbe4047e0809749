// The route log read back for play-back: whole records only, and the walk
// to the start moment with its stride, its step back and the interval.

#include "navigator/route/RouteLogReader.h"
#include "QtPrinters.h"
#include "navigator/route/RouteLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace route;

namespace {

// Record i of a drive: its time is 1000 + i seconds, its course i.
RouteRecord driven(int i)
{
    RouteRecord r;
    r.kind = 'M';
    r.time = 1000 + i;
    r.latitudeLetter = 'N';
    r.latitude = 52 + i / 1e5;
    r.longitudeLetter = 'E';
    r.longitude = 4.9;
    r.speedUnit = '1';
    r.course = i;
    return r;
}

// A log in blocks of 502 as the navigator writes them: each block opens
// with the zero record; records 1 .. positions hold the drive.
std::vector<RouteRecord> logOf(int positions)
{
    std::vector<RouteRecord> log;
    for (int i = 1; i <= positions; ++i) {
        if (log.size() % RouteBlockRecords == 0)
            log.push_back(RouteRecord{});
        log.push_back(driven(i));
    }
    return log;
}

struct Walk {
    std::vector<int> shown; // the courses of the shown records, which name them
    int reads = 0;
    bool found = false;
    int progress = 0;
};

Walk walk(const std::vector<RouteRecord>& log, double start, int step)
{
    Walk w;
    RouteLogSearch search(
        [&](qint64 index) -> std::optional<RouteRecord> {
            ++w.reads;
            return log.at(size_t(index));
        },
        qint64(log.size()), start, [step] { return step; });
    while (const auto record = search.next())
        w.shown.push_back(record->course);
    w.found = search.found();
    w.progress = search.progress();
    return w;
}

std::vector<int> range(int from, int to, int step = 1)
{
    std::vector<int> out;
    for (int i = from; i <= to; i += step)
        out.push_back(i);
    return out;
}

} // namespace

TEST(RouteLogSearch, FromTheStartMomentInTheDrivesOrder)
{
    const std::vector<RouteRecord> log = logOf(1200);
    struct Row {
        double start;
        int firstShown;
        const char* reason;
    };
    const Row rows[] = {
        {0, 1, "before the drive: every position, the zero records passed over"},
        {1000 + 1, 1, "the first record's own time"},
        {1000 + 650, 650, "inside a later stride: stepped back, shown from the first at or after"},
        {1000 + 201, 201, "a start that a stride lands on exactly"},
        {1000 + 1200, 1200, "the last record alone"},
    };
    for (const Row& r : rows) {
        const Walk w = walk(log, r.start, 1);
        EXPECT_EQ(w.shown, range(r.firstShown, 1200)) << r.reason;
        EXPECT_TRUE(w.found) << r.reason;
        EXPECT_EQ(w.progress, 100) << r.reason;
    }
}

TEST(RouteLogSearch, StridesOverTheOlderRecords)
{
    const std::vector<RouteRecord> log = logOf(100000);
    const Walk w = walk(log, 1000 + 99990, 1);
    EXPECT_EQ(w.shown, range(99990, 100000));
    // About 500 strides and one stride walked singly, not the whole log.
    EXPECT_LT(w.reads, 1000);
}

TEST(RouteLogSearch, IntervalCountsOnlyQualifyingRecords)
{
    // v = 2 gives n = 4: every fourth position; the zero record at 502 is
    // not one of them.
    const Walk w = walk(logOf(1000), 0, 4);
    EXPECT_EQ(w.shown, range(4, 1000, 4));
}

TEST(RouteLogSearch, NothingToShow)
{
    EXPECT_EQ(walk(logOf(300), 1000 + 301, 1).shown, std::vector<int>{}) << "start after the drive";
    EXPECT_FALSE(walk(logOf(300), 1000 + 301, 1).found);
    EXPECT_FALSE(walk({RouteRecord{}}, 0, 1).found) << "one record, the zero record: the walk starts at 1";
    EXPECT_FALSE(walk({driven(1)}, 0, 1).found) << "record 0 is never read, whatever it holds";
    EXPECT_FALSE(walk(std::vector<RouteRecord>(1004), 0, 1).found) << "two blocks of filler only";
}

TEST(RouteLogReader, ReadsWholeRecordsOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ROUTE1.KVL"));
    QByteArray bytes;
    for (const RouteRecord& r : logOf(3))
        bytes += encodeRouteRecord(r);
    // 40 bytes of a fifth record, cut off: rounding the length would count it.
    bytes += encodeRouteRecord(driven(4)).left(40);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    RouteLogReader reader(path);
    EXPECT_EQ(reader.count(), 4);
    EXPECT_EQ(reader.read(3), driven(3));
    EXPECT_EQ(reader.read(0), RouteRecord{});
    EXPECT_EQ(reader.read(4), std::nullopt);
    EXPECT_EQ(reader.read(-1), std::nullopt);

    RouteLogReader missing(dir.filePath(QStringLiteral("NONE.KVL")));
    EXPECT_EQ(missing.count(), 0);
    EXPECT_EQ(missing.read(0), std::nullopt);
}
