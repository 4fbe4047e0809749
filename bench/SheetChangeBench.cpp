// The map view's part of a change of street sheet while driving: the next
// sheet's bitmap file read and decoded (an 8-bit bitmap, run-length where
// smaller, as trakon-mapsheets writes it), its halved copies made, and the
// clips the change shows: the whole sheet, then the kept zoom level around
// the car. The sheets are those the tool draws from the Liechtenstein
// extract. A change must stay well within a fix at ten a second (the issue
// allows 150 ms from the fix that leaves a sheet to the next sheet under
// the cross); the figure is wall time per change, the slowest sheet's in
// the counters.
//
//   build/bench/SheetChangeBench

#include "navigator/map/PictureClipper.h"
#include "navigator/map/ZoomGeometry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

const QSize Inside(790, 679); // the map picture's inside on a 1024 x 768 screen

// The street sheets' bitmap files, drawn once.
const QStringList& streetSheets()
{
    // A short folder: the tool refuses paths the map database cannot keep.
    static QTemporaryDir dir(QStringLiteral("/tmp/sc-XXXXXX"));
    static const QStringList sheets = [] {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::ForwardedChannels);
        tool.start(QStringLiteral(TRAKON_BIN_DIR "/src/trakon-mapsheets"),
                   {QDir(QStringLiteral(TRAKON_SOURCE_DIR))
                        .filePath(QStringLiteral("tests/data/osm/liechtenstein-2013-08-03.osm.pbf")),
                    QStringLiteral("--out"), dir.path()});
        tool.waitForFinished(-1);
        QStringList files;
        const QDir street(dir.filePath(QStringLiteral("STRAAT")));
        for (const QString& name : street.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name))
            files << street.filePath(name);
        return files;
    }();
    return sheets;
}

// One change onto each sheet in turn, kept at the level of the argument.
void StreetSheetChange(benchmark::State& state)
{
    const QStringList& sheets = streetSheets();
    if (sheets.isEmpty()) {
        state.SkipWithError("trakon-mapsheets drew no street sheet");
        return;
    }
    const int level = int(state.range(0));
    using Clock = std::chrono::steady_clock;
    double worst = 0;
    qsizetype next = 0;
    map::PictureClipper clipper;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!clipper.loadFile(sheets[next])) {
            state.SkipWithError("a sheet did not load");
            break;
        }
        next = (next + 1) % sheets.size();
        clipper.stretchX = Inside.width();
        clipper.stretchY = Inside.height();
        for (const int shown : {0, level}) {
            const map::ZoomClip z = map::zoomClip(shown, clipper.width(), clipper.height());
            clipper.clipWidth = z.clipWidth;
            clipper.clipHeight = z.clipHeight;
            clipper.clipX =
                map::centredScroll(clipper.width() / 2, clipper.width(), shown, z.horizontalMaximum);
            clipper.clipY =
                map::centredScroll(clipper.height() / 2, clipper.height(), shown, z.verticalMaximum);
            benchmark::DoNotOptimize(clipper.clip());
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["sheet_px"] = double(clipper.width()) * clipper.height();
}
BENCHMARK(StreetSheetChange)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

} // namespace
