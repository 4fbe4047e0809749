// The map database: building it over a directory of 10000 corner files
// (budget 2 s) and one search through 100000 records (budget 20 ms).
//
//   build/bench/MapDatabaseBench

#include "navigator/map/MapDatabase.h"
#include "navigator/map/MapIndexRecord.h"
#include "platform/DosFileSystem.h"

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

// A map directory of 10000 calibrated maps in a grid, each with its bitmap.
const QTemporaryDir& mapDirectory()
{
    static QTemporaryDir prefix;
    static const bool made = [] {
        const QString folder = prefix.path() + QStringLiteral("/drive_c/MAPS");
        QDir().mkpath(folder);
        const QByteArray header = bitmapHeader();
        for (int k = 0; k < CornerFiles; ++k) {
            const int row = k / 100, column = k % 100;
            const QByteArray corners = QStringLiteral("Map %1\r\nBitmap \r\nKVL\r\n"
                                                      "%2%3N%4%5E, 0 , 480\r\n%6%3N%7%5E, 640, 0\r\n\r\n")
                                           .arg(k)
                                           .arg(10 + row / 2, 2, 10, QLatin1Char('0'))
                                           .arg(row % 2 * 3000, 4, 10, QLatin1Char('0'))
                                           .arg(column, 3, 10, QLatin1Char('0'))
                                           .arg(0, 4, 10, QLatin1Char('0'))
                                           .arg(11 + row / 2, 2, 10, QLatin1Char('0'))
                                           .arg(column + 1, 3, 10, QLatin1Char('0'))
                                           .toLatin1();
            const QString base = folder + QStringLiteral("/M%1").arg(k, 5, 10, QLatin1Char('0'));
            put(base + QStringLiteral(".des"), corners);
            put(base + QStringLiteral(".bmp"), header);
        }
        return true;
    }();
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
