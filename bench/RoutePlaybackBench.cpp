// Route mode's budgets:
//   - the stride search to the start moment in a route log of 1,000,000
//     records (56 MB, a year of daily driving): under 100 ms, the memory
//     not growing with the log (records are read, not the log);
//   - showing one route record or track point without the frame pacing, on
//     a 12000 x 9000 map at zoom level 3 with the moving map: median under
//     2 ms;
//   - a 20 MB track file (about 400,000 points) read and cut into lines:
//     under 0.5 s, holding at most 3 x its size;
//   - the CPU of a paced play-back, in percent of one core (reported).
// The window runs in-process on the scripted platform, offscreen unless
// QT_QPA_PLATFORM says otherwise.

#include "../tests/support/ScriptedPlatform.h"
#include "ProcessMemory.h"

#include "navigator/map/MapState.h"
#include "navigator/map/MapView.h"
#include "navigator/map/PictureClipper.h"
#include "navigator/route/RouteLog.h"
#include "navigator/route/RouteLogReader.h"
#include "navigator/route/RouteRecord.h"
#include "navigator/route/TrackFile.h"
#include "navigator/shell/modes/RoutePlayback.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/Navigator.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 LogRecords = 1000000;
constexpr int MapWidth = 12000;
constexpr int MapHeight = 9000;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Record i of a long drive: one a second from the start of 2025, moving
// along the map's diagonal.
route::RouteRecord driven(qint64 i, qint64 of)
{
    route::RouteRecord r;
    r.kind = 'M';
    r.time = route::secondsSince1995(QDateTime(QDate(2025, 1, 1), QTime(0, 0))) + double(i);
    r.latitudeLetter = 'N';
    r.latitude = 52.99 - 0.98 * double(i) / double(of);
    r.longitudeLetter = 'E';
    r.longitude = 4.01 + 1.98 * double(i) / double(of);
    r.speedKnots = 40;
    r.speedUnit = '1';
    r.course = 135;
    return r;
}

// The log in the navigator's blocks of 502, the zero record first in each.
QByteArray logBytes(qint64 positions)
{
    QByteArray bytes;
    bytes.reserve(positions * route::RouteRecordSize * 502 / 501 + route::RouteRecordSize);
    for (qint64 i = 1, written = 0; i <= positions; ++i, ++written) {
        if (written % route::RouteBlockRecords == 0) {
            bytes += route::encodeRouteRecord({});
            ++written;
        }
        bytes += route::encodeRouteRecord(driven(i, positions));
    }
    return bytes;
}

const QString& bigLog()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("ROUTE1.KVL"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(logBytes(LogRecords));
        return file;
    }();
    return path;
}

// The search from opening the log to the first record at or after the
// start, for a start moment near the end (every stride taken) and in the
// middle.
void StrideSearchToTheStartMoment(benchmark::State& state)
{
    const QString& path = bigLog();
    const qint64 startRecord = state.range(0);
    const double start = driven(startRecord, LogRecords).time;
    const qint64 before = memoryFigure("VmRSS");
    resetPeakMemory();
    qint64 reads = 0;
    for (auto _ : state) {
        route::RouteLogReader reader(path);
        route::RouteLogSearch search(
            [&](qint64 index) {
                ++reads;
                return reader.read(index);
            },
            reader.count(), start, [] { return 1; });
        const std::optional<route::RouteRecord> first = search.next();
        if (!first || first->time != start) {
            state.SkipWithError("the search did not find the start moment");
            break;
        }
    }
    state.counters["log_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["reads"] = double(reads) / double(state.iterations());
    state.counters["peak_growth_MB"] = double(memoryFigure("VmHWM") - before) / 1e6;
}
BENCHMARK(StrideSearchToTheStartMoment)
    ->Arg(LogRecords - 100)
    ->Arg(LogRecords / 2)
    ->Unit(benchmark::kMillisecond);

// A 20 MB PCX5 track file, read and cut into lines.
void TrackFileReadAndCut(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.trk"));
    {
        QByteArray text = "H  LATITUDE    LONGITUDE    DATE      TIME     ALT  ;track\r\n";
        const QByteArray line = "T  N5212.34567 E00412.34567 05-JAN-98 12:34:56 1\r\n";
        while (text.size() < 20 * 1000 * 1000)
            text += line;
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(text);
    }
    const double size = double(QFileInfo(path).size());
    double worstPeak = 0;
    qint64 lines = 0;
    for (auto _ : state) {
        const qint64 before = memoryFigure("VmRSS");
        resetPeakMemory();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.read(route::TrackFileReadLimit + 1);
        route::TrackLines cut(bytes);
        lines = 0;
        while (const auto line = cut.next())
            lines += !line->isEmpty();
        worstPeak = std::max(worstPeak, double(memoryFigure("VmHWM") - before) / size);
    }
    state.counters["file_MB"] = size / 1e6;
    state.counters["lines"] = double(lines);
    state.counters["peak_per_file_size"] = worstPeak;
}
BENCHMARK(TrackFileReadAndCut)->Unit(benchmark::kMillisecond)->Iterations(5);

// The main window with a 12000 x 9000 map at zoom level 3 and the moving
// map, a route log of 600 records across it.
class Window : private ScriptedPlatform {
public:
    Window() : ScriptedPlatform(QStringLiteral("orbelin"))
    {
        navigator = std::make_unique<shell::Navigator>(platform::platform());
        shell::Form2& w = navigator->window();
        w.applyScreen(QSize(1024, 768));
        w.show();
        QImage picture(MapWidth, MapHeight, QImage::Format_RGB32);
        picture.fill(QColor(242, 238, 222));
        QPainter painter(&picture);
        painter.setPen(QColor(170, 205, 235));
        for (int x = 0; x < MapWidth; x += 37)
            painter.drawLine(x, 0, MapWidth - x, MapHeight);
        painter.end();
        navigator->clipper().setPicture(picture);
        map::MapState& m = navigator->mapState();
        m.MapTop = 53;
        m.MapBottom = 52;
        m.MapLeft = 4;
        m.MapRight = 6;
        m.MapWidth = MapWidth;
        m.MapHeight = MapHeight;
        m.MapLoaded = m.MapCalibrated = true;
        navigator->mapView().state().ZoomLevel = 3;
        navigator->mapView().applyZoom();
        w.Check1->setChecked(true);
        w.Slider1->setValue(1);
        writeFile(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL"), logBytes(600));
        QByteArray track = "H  LATITUDE    LONGITUDE    DATE      TIME     ALT  ;track\r\n";
        for (int n = 0; n < 600; ++n)
            track += QStringLiteral("T  N52%1 E004%2 05-JAN-98 12:%3:%4 1\r\n")
                         .arg(59.0 - n * 0.09, 8, 'f', 5, QLatin1Char('0'))
                         .arg(1.0 + n * 0.09, 8, 'f', 5, QLatin1Char('0'))
                         .arg(n / 60, 2, 10, QLatin1Char('0'))
                         .arg(n % 60, 2, 10, QLatin1Char('0'))
                         .toLatin1();
        writeFile(QStringLiteral("C:\\GPS\\drive.trk"), track);
    }
    // Plays the route log (route) or shows the track file; the moment of
    // every shown point, and the CPU seconds from the first to the last.
    std::vector<Clock::time_point> play(bool route, std::chrono::milliseconds frame, double* cpu)
    {
        shell::RoutePlayback& playback = navigator->routePlayback();
        playback.pacer().frame = frame;
        playback.pacer().factor = 0; // a point a frame, whatever the points' times
        std::vector<Clock::time_point> shown;
        double cpuAtFirst = 0, cpuAtLast = 0;
        playback.pointShown = [&](const QString&, const gps::FixReadouts&) {
            shown.push_back(Clock::now());
            (shown.size() == 1 ? cpuAtFirst : cpuAtLast) = cpuSeconds();
        };
        if (route) {
            playback.playRouteLog();
        } else {
            navigator->state().Settings.RouteFileFormat = QStringLiteral("1");
            navigator->state().RouteModeActive = false;
            navigator->window().Frame10->hide();
            platform::platform().automation.files.push_back(QStringLiteral("C:\\GPS\\drive.trk"));
            navigator->window().Command1->click();
        }
        if (cpu)
            *cpu = cpuAtLast - cpuAtFirst;
        return shown;
    }

    std::unique_ptr<shell::Navigator> navigator;
};

Window& window()
{
    testApplication();
    static Window held;
    return held;
}

double medianGapMs(const std::vector<Clock::time_point>& shown)
{
    std::vector<double> gaps;
    for (size_t n = 1; n < shown.size(); ++n)
        gaps.push_back(std::chrono::duration<double, std::milli>(shown[n] - shown[n - 1]).count());
    if (gaps.empty())
        return 0;
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2];
}

// One record or point shown, without the pacing: the median gap between
// two shown points (reading the next record or line is part of it), with
// the moving map (a new clip of the map at every point) and without.
void ShowOnePoint(benchmark::State& state)
{
    const bool route = state.range(0) == 0;
    const bool moving = state.range(1) == 1;
    Window& w = window();
    w.navigator->window().Check1->setChecked(moving);
    double median = 0, cpuPerPoint = 0;
    size_t points = 0;
    for (auto _ : state) {
        double cpu = 0;
        const std::vector<Clock::time_point> shown = w.play(route, std::chrono::milliseconds(0), &cpu);
        median = medianGapMs(shown);
        points = shown.size();
        cpuPerPoint = points > 1 ? cpu * 1000 / double(points - 1) : 0;
        state.SetIterationTime(median / 1000);
    }
    state.SetLabel(QStringLiteral("%1, %2")
                       .arg(QLatin1String(route ? "route record" : "track point"),
                            QLatin1String(moving ? "moving map" : "still map"))
                       .toStdString());
    state.counters["points"] = double(points);
    state.counters["median_ms"] = median;
    // The CPU of this thread and the clipper's helpers a point: the wall
    // time above also waits for those helpers on a busy machine.
    state.counters["cpu_ms_per_point"] = cpuPerPoint;
}
BENCHMARK(ShowOnePoint)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The CPU of a play-back at its pace (about 60 points a second), with the
// moving map.
void PacedPlayCpu(benchmark::State& state)
{
    Window& w = window();
    w.navigator->window().Check1->setChecked(true);
    double percent = 0;
    for (auto _ : state) {
        double cpu = 0;
        const std::vector<Clock::time_point> shown = w.play(true, std::chrono::milliseconds(16), &cpu);
        const double wall = std::chrono::duration<double>(shown.back() - shown.front()).count();
        percent = 100 * cpu / wall;
        state.counters["points_per_s"] = double(shown.size() - 1) / wall;
        state.SetIterationTime(wall);
    }
    state.counters["cpu_percent"] = percent;
}
BENCHMARK(PacedPlayCpu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
