// How long the DOS file view takes to name a host file: an exact spelling
// costs one look-up per name, another case costs a listing of the folder.
// The map search resolves and lists map folders of hundreds of bitmaps.

#include "platform/files/DosFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A prefix whose C:\MAPS holds count bitmaps MAP0000.bmp ...
struct MapFolder {
    explicit MapFolder(int count)
    {
        QDir(dir.path()).mkpath(QStringLiteral("drive_c/TRAKON/MAPS"));
        for (int i = 0; i < count; ++i) {
            QFile file(dir.path() +
                       QStringLiteral("/drive_c/TRAKON/MAPS/MAP%1.bmp").arg(i, 4, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
        }
    }
    QTemporaryDir dir;
};

void ExactSpelling(benchmark::State& state)
{
    MapFolder maps(int(state.range(0)));
    const platform::DosFileSystem files(maps.dir.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(files.toHost(QStringLiteral("C:\\TRAKON\\MAPS\\MAP0007.bmp")));
}
BENCHMARK(ExactSpelling)->Arg(10)->Arg(1000);

void OtherCase(benchmark::State& state)
{
    MapFolder maps(int(state.range(0)));
    const platform::DosFileSystem files(maps.dir.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(files.toHost(QStringLiteral("c:\\trakon\\maps\\map0007.BMP")));
}
BENCHMARK(OtherCase)->Arg(10)->Arg(1000);

void ListFolder(benchmark::State& state)
{
    MapFolder maps(int(state.range(0)));
    const platform::DosFileSystem files(maps.dir.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(files.listFiles(QStringLiteral("C:\\TRAKON\\MAPS")));
}
BENCHMARK(ListFolder)->Arg(10)->Arg(1000);

} // namespace
