// A map of 30000 x 30000 pixels at 24 bits (a 2.7 GB file) opened as LAAD
// opens a map, then a walk of zoom steps and scrolls as the map view makes
// them: the time to the first picture (the whole map in the map picture),
// the resident memory after opening and after the walk, and the redraw
// times of the walk (median, 90th percentile and max, and the max of each
// zoom level: each level draws from its own copy). Where the temporary folder has no
// room for the file, the largest square map that fits is measured instead
// (the counter "side" says which).
//
// The file is written first and is then in the page cache, as a map just
// copied or opened before is. Beside each wall time the processor time of
// all the process's threads: on a busy machine the wall time also holds the
// waits for a free core.

#include "ProcessMemory.h"
#include "navigator/map/PictureClipper.h"
#include "navigator/map/ZoomGeometry.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int WantedSide = 30000;
const QSize Inside(790, 679); // the map picture's inside on a 1024 x 768 screen
constexpr double Megabyte = 1024.0 * 1024.0;
constexpr double FrameBudgetMs = 16; // a redraw within one frame at 60 Hz

void put(QByteArray& b, quint32 v, int bytes)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, bytes);
}

// The side of the largest square 24-bit map that fits in the free room,
// keeping a tenth of it free.
int sideThatFits(const QString& folder)
{
    const double room = double(QStorageInfo(folder).bytesAvailable()) * 0.9;
    return std::min(WantedSide, int(std::sqrt(room / 3)) / 4 * 4);
}

// A 24-bit bottom-up bitmap of side x side with detail everywhere: rows of
// noise, each shifted against the one before. False when it could not be
// written whole.
bool writeMap(const QString& path, int side)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 stride = (qint64(side) * 3 + 3) / 4 * 4;
    QByteArray header("BM");
    put(header, quint32(std::min<qint64>(54 + stride * side, 0xFFFFFFFF)), 4);
    put(header, 0, 4);
    put(header, 54, 4);
    put(header, 40, 4);
    put(header, quint32(side), 4);
    put(header, quint32(side), 4);
    put(header, 1, 2);
    put(header, 24, 2);
    for (int i = 0; i < 6; ++i)
        put(header, 0, 4);
    if (file.write(header) != header.size())
        return false;
    QByteArray noise(int(stride) + 4096, '\0');
    QRandomGenerator random(19);
    for (char& c : noise)
        c = char(random.bounded(256));
    for (int y = 0; y < side; ++y)
        if (file.write(noise.constData() + (y * 97) % 4096, stride) != stride)
            return false;
    return file.flush();
}

// Wall and processor time (of all threads) of one redraw, in ms, and its
// zoom level.
struct Timed {
    double wall;
    double cpu;
    int level;
};

// The clip of a zoom level scrolled to (x, y), stretched into the picture,
// timed.
Timed redraw(map::PictureClipper& c, int level, int side, int x, int y)
{
    const map::ZoomClip z = map::zoomClip(level, side, side);
    c.clipWidth = z.clipWidth;
    c.clipHeight = z.clipHeight;
    c.clipX = std::clamp(x, 0, z.horizontalMaximum);
    c.clipY = std::clamp(y, 0, z.verticalMaximum);
    c.stretchX = Inside.width();
    c.stretchY = Inside.height();
    const std::clock_t cpuStart = std::clock();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(c.clip());
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC, level};
}

// The median, the 90th percentile and the largest of some times.
struct Spread {
    double median;
    double p90;
    double max;
};
Spread spreadOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 9 / 10], times.back()};
}

void BigMapOpenAndWalk(benchmark::State& state)
{
    QTemporaryDir dir;
    const int side = sideThatFits(dir.path());
    const QString path = dir.filePath(QStringLiteral("big.bmp"));
    if (side < 1000 || !writeMap(path, side)) {
        state.SkipWithError("no room for the map file");
        return;
    }
    for (auto _ : state) {
        const qint64 before = memoryFigure("VmRSS");
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        map::PictureClipper c;
        if (!c.loadFile(path)) {
            state.SkipWithError("the map did not load");
            break;
        }
        redraw(c, 0, side, 0, 0);
        const double firstPicture =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double firstPictureCpu = double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
        const qint64 opened = memoryFigure("VmRSS");

        // The walk: zoom steps in around the middle, at each level a drive
        // of 40 scrolls of 10 pixels of the level's clip and 4 jumps of half
        // a clip (new parts of the map), then zoom steps out.
        std::vector<Timed> times;
        const int middle = side / 2;
        const auto centred = [side, middle](int level) {
            const map::ZoomClip z = map::zoomClip(level, side, side);
            return map::centredScroll(middle, side, level, z.horizontalMaximum);
        };
        for (int level = 1; level <= map::MaxZoomLevel; ++level) {
            const int at = centred(level);
            times.push_back(redraw(c, level, side, at, at));
            const map::ZoomClip z = map::zoomClip(level, side, side);
            for (int step = 1; step <= 40; ++step)
                times.push_back(redraw(c, level, side, at + 10 * step, at + 7 * step));
            for (int jump = 1; jump <= 4; ++jump)
                times.push_back(
                    redraw(c, level, side, at + jump * z.clipWidth / 2, at - jump * z.clipHeight / 2));
        }
        for (int level = map::MaxZoomLevel - 1; level >= 0; --level) {
            const int at = centred(level);
            times.push_back(redraw(c, level, side, at, at));
        }
        const qint64 walked = memoryFigure("VmRSS");
        std::vector<double> wall, cpu;
        for (const Timed& t : times) {
            wall.push_back(t.wall);
            cpu.push_back(t.cpu);
        }
        const Spread wallSpread = spreadOf(wall);
        const Spread cpuSpread = spreadOf(cpu);
        state.SetIterationTime(firstPicture / 1000);
        state.counters["side"] = side;
        state.counters["file_mb"] = double(QFileInfo(path).size()) / Megabyte;
        state.counters["first_picture_ms"] = firstPicture;
        state.counters["first_picture_cpu_ms"] = firstPictureCpu;
        state.counters["rss_opened_mb"] = double(opened - before) / Megabyte;
        state.counters["rss_walked_mb"] = double(walked - before) / Megabyte;
        state.counters["process_rss_mb"] = double(walked) / Megabyte;
        state.counters["redraws"] = double(times.size());
        state.counters["redraw_median_ms"] = wallSpread.median;
        state.counters["redraw_p90_ms"] = wallSpread.p90;
        state.counters["redraw_max_ms"] = wallSpread.max;
        for (int level = 0; level <= map::MaxZoomLevel; ++level) {
            double worst = 0;
            for (const Timed& t : times)
                if (t.level == level)
                    worst = std::max(worst, t.wall);
            state.counters["redraw_max_ms_level" + std::to_string(level)] = worst;
        }
        state.counters["redraws_over_16ms"] =
            double(std::count_if(wall.begin(), wall.end(), [](double ms) { return ms > FrameBudgetMs; }));
        state.counters["redraw_cpu_median_ms"] = cpuSpread.median;
        state.counters["redraw_cpu_max_ms"] = cpuSpread.max;
    }
    QFile::remove(path);
}
BENCHMARK(BigMapOpenAndWalk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
