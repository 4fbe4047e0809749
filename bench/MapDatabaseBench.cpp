// The map database: building it over a directory of 10000 corner files
// (budget 2 s) and one search through 100000 records (budget 20 ms).
//
//   build/bench/MapDatabaseBench

#include "navigator/map/MapDatabase.h"
#include "navigator/map/MapIndexRecord.h"
#include "platform/files/DosFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

constexpr int CornerFiles = 10000;
constexpr int DatabaseRecords = 100000;

// The first bytes of a 640 x 480 bitmap: enough for its size.
QByteArray bitmapHeader()
{
    QByteArray header(54, '\0');
    header[0] = 'B';
    header[1] = 'M';
    qToLittleEndian<quint32>(40, header.data() + 14);
    qToLittleEndian<qint32>(640, header.data() + 18);
    qToLittleEndian<qint32>(480, header.data() + 22);
    return header;
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// How the maps' bitmaps are spelt beside their corner files.
enum class Bitmaps { LowerCase, UpperCase, None };

// A map directory of count calibrated maps in a grid under prefix.
void makeMapDirectory(const QString& prefix, int count, Bitmaps bitmaps)
{
    const QString folder = prefix + QStringLiteral("/drive_c/MAPS");
    QDir().mkpath(folder);
    const QByteArray header = bitmapHeader();
    // Latitudes in quarter degrees: 30000 maps reach 75 degrees north.
    const auto latitude = [](int quarters) {
        return QStringLiteral("%1%2")
            .arg(quarters / 4, 2, 10, QLatin1Char('0'))
            .arg(quarters % 4 * 1500, 4, 10, QLatin1Char('0'));
    };
    for (int k = 0; k < count; ++k) {
        const int row = k / 100, column = k % 100;
        const QByteArray corners = QStringLiteral("Map %1\r\nBitmap \r\nKVL\r\n"
                                                  "%2N%3%4E, 0 , 480\r\n%5N%6%4E, 640, 0\r\n\r\n")
                                       .arg(k)
                                       .arg(latitude(row))
                                       .arg(column, 3, 10, QLatin1Char('0'))
                                       .arg(0, 4, 10, QLatin1Char('0'))
                                       .arg(latitude(row + 1))
                                       .arg(column + 1, 3, 10, QLatin1Char('0'))
                                       .toLatin1();
        const QString base = folder + QStringLiteral("/M%1").arg(k, 5, 10, QLatin1Char('0'));
        put(base + QStringLiteral(".des"), corners);
        if (bitmaps != Bitmaps::None)
            put(base + (bitmaps == Bitmaps::LowerCase ? QStringLiteral(".bmp") : QStringLiteral(".BMP")),
                header);
    }
}

// 10000 maps, each with its bitmap.
const QTemporaryDir& mapDirectory()
{
    static QTemporaryDir prefix;
    static const bool made = (makeMapDirectory(prefix.path(), CornerFiles, Bitmaps::LowerCase), true);
    (void)made;
    return prefix;
}

void BM_BuildOver10000CornerFiles(benchmark::State& state)
{
    const platform::DosFileSystem files(mapDirectory().path());
    for (auto _ : state) {
        const map::MapDatabaseBuild build =
            map::buildMapDatabase(files, QStringLiteral("C:\\MAPS"), QSize(640, 480));
        if (build.indexed != CornerFiles)
            state.SkipWithError("not every corner file was indexed");
        files.writeWhole(QStringLiteral("C:\\Autoload.KVL"), build.records);
        benchmark::DoNotOptimize(build.records.data());
    }
    state.counters["files"] = CornerFiles;
}
BENCHMARK(BM_BuildOver10000CornerFiles)->Unit(benchmark::kMillisecond)->MinTime(3);

// The build as the folder grows, with the bitmaps spelt *.bmp, *.BMP (found
// without their exact name) or missing: the time should grow with the count.
void BM_BuildByCountAndSpelling(benchmark::State& state)
{
    const int count = int(state.range(0));
    const auto bitmaps = Bitmaps(state.range(1));
    QTemporaryDir prefix;
    makeMapDirectory(prefix.path(), count, bitmaps);
    const platform::DosFileSystem files(prefix.path());
    for (auto _ : state) {
        const map::MapDatabaseBuild build =
            map::buildMapDatabase(files, QStringLiteral("C:\\MAPS"), QSize(640, 480));
        if (build.indexed != count)
            state.SkipWithError("not every corner file was indexed");
        benchmark::DoNotOptimize(build.records.data());
    }
    state.counters["files"] = count;
    state.counters["us_per_file"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildByCountAndSpelling)
    ->ArgsProduct({{1000, 3000, 10000, 30000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// 100000 records of which only the last holds the position: the search
// reads them all.
void BM_SearchOver100000Records(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Autoload.KVL");
    {
        QByteArray database;
        database.reserve(qsizetype(DatabaseRecords) * map::MapIndexRecordSize);
        map::MapIndexRecord r;
        r.path = "C:\\MAPS\\M00000.des";
        for (int k = 0; k < DatabaseRecords; ++k) {
            const bool last = k == DatabaseRecords - 1;
            r.magnitudes = last ? map::MapEdges{53, 52, 4, 5} : map::MapEdges{11, 10, 4, 5};
            database += map::encodeMapIndexRecord(r);
        }
        put(path, database);
    }
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const auto found = map::findMapRecord(file, 52.5, 4.5);
        if (!found)
            state.SkipWithError("the last record was not found");
        benchmark::DoNotOptimize(found);
    }
    state.counters["records"] = DatabaseRecords;
}
BENCHMARK(BM_SearchOver100000Records)->Unit(benchmark::kMillisecond);

} // namespace
