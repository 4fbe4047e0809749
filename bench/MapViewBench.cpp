// The map view's costs on a 12000 x 9000 map: the clip shown in the map
// picture at every zoom level and after a scroll, loading the bitmap against
// reading its file with the memory the load holds, the per-fix arithmetic
// (GeoToPixel, the centring and the cross's pixels) without the paint, and
// a moving map's repaint of the picture in a window (offscreen).

#include "BenchApplication.h"
#include "ProcessMemory.h"
#include "navigator/map/GeoToPixel.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MarkerCross.h"
#include "navigator/map/MarkerPoint.h"
#include "navigator/map/PictureClipper.h"
#include "navigator/map/ZoomGeometry.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

constexpr int MapWidth = 12000;
constexpr int MapHeight = 9000;
const QSize Inside(790, 679); // the map picture's inside on a 1024 x 768 screen

// A map with detail everywhere, so that no level samples a flat area.
QImage bigMap()
{
    QImage picture(MapWidth, MapHeight, QImage::Format_RGB32);
    picture.fill(QColor(242, 238, 222));
    QPainter painter(&picture);
    painter.setPen(QColor(170, 205, 235));
    for (int x = 0; x < MapWidth; x += 37)
        painter.drawLine(x, 0, MapWidth - x, MapHeight);
    return picture;
}

map::PictureClipper& clipper()
{
    static map::PictureClipper held = [] {
        map::PictureClipper c;
        c.setPicture(bigMap());
        return c;
    }();
    return held;
}

// One zoom step: the clip of the level around the map's middle, stretched
// into the picture.
void ZoomStepRedraw(benchmark::State& state)
{
    const int level = int(state.range(0));
    map::PictureClipper& c = clipper();
    const map::ZoomClip z = map::zoomClip(level, MapWidth, MapHeight);
    c.clipWidth = z.clipWidth;
    c.clipHeight = z.clipHeight;
    c.clipX = map::centredScroll(MapWidth / 2, MapWidth, level, z.horizontalMaximum);
    c.clipY = map::centredScroll(MapHeight / 2, MapHeight, level, z.verticalMaximum);
    c.stretchX = Inside.width();
    c.stretchY = Inside.height();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.clip());
}
BENCHMARK(ZoomStepRedraw)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

// A scroll bar step of 10 at a level (the bars show from level 1): a new
// clip origin each time.
void ScrollRedraw(benchmark::State& state)
{
    const int level = int(state.range(0));
    map::PictureClipper& c = clipper();
    const map::ZoomClip z = map::zoomClip(level, MapWidth, MapHeight);
    c.clipWidth = z.clipWidth;
    c.clipHeight = z.clipHeight;
    c.clipY = z.verticalMaximum / 2;
    c.stretchX = Inside.width();
    c.stretchY = Inside.height();
    int x = 0;
    for (auto _ : state) {
        c.clipX = x;
        x = (x + 10) % z.horizontalMaximum;
        benchmark::DoNotOptimize(c.clip());
    }
}
BENCHMARK(ScrollRedraw)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 24-bit bitmap file of the big map, written once.
const QString& bigMapFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("big.bmp"));
        bigMap().convertToFormat(QImage::Format_RGB888).save(file, "BMP");
        return file;
    }();
    return path;
}

// Each run reads the file's bytes, then loads the same file as LAAD does
// (a map this size is read by parts: one pass through the file makes the
// small copies) and stretches the whole map into the picture. The time
// shown is the load's; the counters give both and their ratio, and the
// memory the load holds at its peak and after it, in decoded bitmaps (32
// bits a pixel).
void LoadAgainstReading(benchmark::State& state)
{
    const QString& path = bigMapFile();
    using Clock = std::chrono::steady_clock;
    const double decoded = double(MapWidth) * MapHeight * 4;
    double reading = 0, loading = 0, worstRatio = 0, worstPeak = 0, worstHeld = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(file.readAll());
        }
        const auto read = Clock::now();
        const qint64 before = memoryFigure("VmRSS");
        resetPeakMemory();
        const auto loadStart = Clock::now();
        map::PictureClipper c;
        if (!c.loadFile(path)) {
            state.SkipWithError("the map did not load");
            break;
        }
        c.clipWidth = MapWidth;
        c.clipHeight = MapHeight;
        c.stretchX = Inside.width();
        c.stretchY = Inside.height();
        benchmark::DoNotOptimize(c.clip());
        const auto loaded = Clock::now();
        const double readSeconds = std::chrono::duration<double>(read - start).count();
        const double loadSeconds = std::chrono::duration<double>(loaded - loadStart).count();
        state.SetIterationTime(loadSeconds);
        reading += readSeconds;
        loading += loadSeconds;
        worstRatio = std::max(worstRatio, loadSeconds / readSeconds);
        worstPeak = std::max(worstPeak, (memoryFigure("VmHWM") - before) / decoded);
        worstHeld = std::max(worstHeld, (memoryFigure("VmRSS") - before) / decoded);
    }
    const double runs = double(state.iterations());
    state.counters["read_ms"] = reading / runs * 1000;
    state.counters["load_ms"] = loading / runs * 1000;
    state.counters["load_per_read"] = loading / reading;
    state.counters["worst_load_per_read"] = worstRatio;
    state.counters["peak_per_bitmap"] = worstPeak;
    state.counters["held_per_bitmap"] = worstHeld;
}
BENCHMARK(LoadAgainstReading)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One fix: the position to bitmap pixels, the centring at level 3 and the
// cross's pixels at size 3.
void GeoCentreAndCross(benchmark::State& state)
{
    map::MapState m;
    m.MapTop = 53;
    m.MapBottom = 52;
    m.MapLeft = 4;
    m.MapRight = 6;
    m.MapWidth = MapWidth;
    m.MapHeight = MapHeight;
    const map::GeoPosition position{52.61234, 5.04321};
    const map::ZoomClip z = map::zoomClip(3, MapWidth, MapHeight);
    for (auto _ : state) {
        const map::GeoPlacement p = map::geoToPixel(position, m, {});
        const int sx = map::centredScroll(p.marker.x, MapWidth, 3, z.horizontalMaximum);
        const int sy = map::centredScroll(p.marker.y, MapHeight, 3, z.verticalMaximum);
        const int x =
            map::markerOnScreen(p.place.x, sx, z.clipWidth, Inside.width(), map::PictureInsideOrigin.x);
        const int y =
            map::markerOnScreen(p.place.y, sy, z.clipHeight, Inside.height(), map::PictureInsideOrigin.y);
        benchmark::DoNotOptimize(map::crossPixels(QPoint(x, y), 3, Inside));
    }
}
BENCHMARK(GeoCentreAndCross)->Unit(benchmark::kMicrosecond);

double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The map picture (570 x 715, a corner box inside, as in the navigator's
// window at 1024 x 768) in a window on the screen.
struct PictureWindow {
    QWidget window;
    map::MapPicture* picture;
    PictureWindow()
    {
        window.resize(1024, 768);
        picture = new map::MapPicture(&window);
        picture->setGeometry(200, 8, 570, 715);
        picture->placeInside(new QLineEdit(QStringLiteral("52.58 N"), picture), QRect(0, 0, 80, 22));
        window.show();
        QCoreApplication::processEvents();
    }
};

// A fix of a moving map: the next clip of a region map (1200 x 900, which
// the zoom levels from 2 enlarge) shown in the map picture and the picture
// repainted, by day and by night. Processor time a repaint.
void MovingMapRepaint(benchmark::State& state)
{
    benchApplication();
    const int level = int(state.range(0));
    PictureWindow shown;
    map::MapPicture* picture = shown.picture;
    picture->setNight(state.range(1) != 0);
    static map::PictureClipper c = [] {
        map::PictureClipper region;
        region.setPicture(bigMap().copy(0, 0, 1200, 900));
        return region;
    }();
    const map::ZoomClip z = map::zoomClip(level, 1200, 900);
    c.clipWidth = z.clipWidth;
    c.clipHeight = z.clipHeight;
    c.stretchX = picture->insideSize().width();
    c.stretchY = picture->insideSize().height();
    int step = 0;
    for (auto _ : state) {
        const double before = processorSeconds();
        c.clipX = z.horizontalMaximum / 2 + step % 50;
        c.clipY = z.verticalMaximum / 2 + step % 30;
        ++step;
        picture->showClip(c);
        picture->repaint();
        state.SetIterationTime(processorSeconds() - before);
    }
}
BENCHMARK(MovingMapRepaint)
    ->ArgsProduct({{2, 3, 4, 5}, {0, 1}})
    ->ArgNames({"level", "night"})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// A drive east on a moving map at level 2, a bitmap pixel a fix, the
// picture painted as the window system asks: on a map 1132 x 900 the clip
// (283 pixels) is enlarged twice across its 566, so each fix moves the
// picture by two pixels; on one 1200 x 900 (300 pixels, 1.89 times) by one
// or two; on a street-detail map of 8000 x 6000 the clip of 2000 x 1500 is
// shrunk 3.5 and 2.1 times, and on one of 12000 x 9000 5.3 and 3.2 times:
// the picture moves by a pixel every third or fifth fix. Each fix that
// moves the picture repaints it from the tiles of its zoomed map, by day
// and by night. Processor time a fix.
void MovingMapDriveEast(benchmark::State& state)
{
    benchApplication();
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    PictureWindow shown;
    map::MapPicture* picture = shown.picture;
    picture->setNight(state.range(2) != 0);
    map::PictureClipper c;
    c.setPicture(bigMap().copy(0, 0, width, height));
    const map::ZoomClip z = map::zoomClip(2, width, height);
    c.clipWidth = z.clipWidth;
    c.clipHeight = z.clipHeight;
    c.clipY = z.verticalMaximum / 2;
    c.stretchX = picture->insideSize().width();
    c.stretchY = picture->insideSize().height();
    int step = 0;
    for (auto _ : state) {
        const double before = processorSeconds();
        c.clipX = step++ % z.horizontalMaximum;
        picture->showClip(c);
        QCoreApplication::processEvents();
        state.SetIterationTime(processorSeconds() - before);
    }
}
BENCHMARK(MovingMapDriveEast)
    ->Args({1132, 900, 0})
    ->Args({1200, 900, 0})
    ->Args({8000, 6000, 0})
    ->Args({12000, 9000, 0})
    ->Args({1132, 900, 1})
    ->Args({1200, 900, 1})
    ->Args({8000, 6000, 1})
    ->Args({12000, 9000, 1})
    ->ArgNames({"width", "height", "night"})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

} // namespace
