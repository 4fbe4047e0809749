/*
 * Refuses what it can before writing, then sorts the features into bins and lets several threads
 * take sheets from one job list, draw them and write them. Features, bins and sea mask are
 * complete before the threads start and are merely read by them; tallies and the first error are
 * shared under a lock. Clearing out old sheets waits until the threads have joined without an
 * error.
 */
#include "MapSheets.h"

#include "ExtractReader.h"

#include "mapwriting/BitmapFile.h"
#include "mapwriting/SheetFiles.h"
#include "navigator/map/MapIndexRecord.h"
#include "platform/files/DosFileSystem.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

namespace mapsheets {

namespace {

using mapwriting::GeoBox;
using mapwriting::Sheet;

// Features are found for a sheet through bins of this many degrees a side.
constexpr double BinDegrees = 0.05;

QString boxText(const GeoBox& b)
{
    return QStringLiteral("%1,%2,%3,%4").arg(b.west).arg(b.south).arg(b.east).arg(b.north);
}

// Boxes that merely touch overlap. One with west greater than east is cut at 180 degrees: 170 to
// -170 becomes 170 to 180 and -180 to -170, and one meeting pair of parts is enough.
bool overlaps(const GeoBox& a, const GeoBox& b)
{
    const auto lonOverlap = [](double w1, double e1, double w2, double e2) { return w1 <= e2 && w2 <= e1; };
    if (!(a.south <= b.north && b.south <= a.north))
        return false;
    // A box across 180 degrees is its two parts.
    const auto parts = [](const GeoBox& g) {
        return g.west <= g.east ? std::vector<std::pair<double, double>>{{g.west, g.east}}
                                : std::vector<std::pair<double, double>>{{g.west, 180}, {-180, g.east}};
    };
    for (const auto& [w1, e1] : parts(a))
        for (const auto& [w2, e2] : parts(b))
            if (lonOverlap(w1, e1, w2, e2))
                return true;
    return false;
}

// Rounds outward, so that rounding loses no feature at the sheet's edge: 4.12345678 degrees
// becomes 41234567 as a left edge and 41234568 as a right edge.
FixedBox fixedBox(const Sheet& s)
{
    FixedBox b;
    b.extend({std::int32_t(std::floor(s.edges.left * FixedPerDegree)),
              std::int32_t(std::floor(s.edges.bottom * FixedPerDegree))});
    b.extend({std::int32_t(std::ceil(s.edges.right * FixedPerDegree)),
              std::int32_t(std::ceil(s.edges.top * FixedPerDegree))});
    return b;
}

// The features of each sheet, through a grid of bins over the features.
class FeatureBins {
public:
    // A feature's index goes into each bin its bounds touch: columns 2 to 4 and rows 1 to 2 make
    // six entries. The map must outlive the bins and keep its features in place.
    explicit FeatureBins(const MapFeatures& map) : map_(map)
    {
        for (const Feature& f : map.features)
            all_.extend(f.bounds.min), all_.extend(f.bounds.max);
        if (all_.empty())
            return;
        const double span = BinDegrees * FixedPerDegree;
        // Subtracted as doubles, because 360 degrees are 3.6e9 units, more than a signed 32-bit
        // number holds. A width of 1200000 units at 500000 a bin is 2.4, cut to 2, plus one: three
        // columns.
        columns_ = int((double(all_.max.x) - all_.min.x) / span) + 1;
        rows_ = int((double(all_.max.y) - all_.min.y) / span) + 1;
        bins_.resize(size_t(columns_) * rows_);
        for (std::uint32_t i = 0; i < map.features.size(); ++i) {
            const auto [c0, r0, c1, r1] = range(map.features[i].bounds);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    bins_[size_t(r) * columns_ + c].push_back(i);
        }
    }

    std::vector<std::uint32_t> on(const FixedBox& sheet) const
    {
        std::vector<std::uint32_t> found;
        // Without features this must return before range(), where clamping into zero columns would
        // put the upper limit below the lower.
        if (all_.empty() || !all_.intersects(sheet))
            return found;
        const auto [c0, r0, c1, r1] = range(sheet);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (std::uint32_t i : bins_[size_t(r) * columns_ + c])
                    if (map_.features[i].bounds.intersects(sheet))
                        found.push_back(i);
        // A feature lying in several bins is found several times. Sorting puts the repeats side by
        // side for unique() and gives the features back in map order.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

private:
    // First column, first row, last column, last row, the last ones included. A sheet reaching
    // past the features is clamped to the outer bins: 700000 units west of them is -1.4, cut to
    // -1, then raised to 0.
    std::array<int, 4> range(const FixedBox& b) const
    {
        const double span = BinDegrees * FixedPerDegree;
        const auto clampTo = [](double v, int n) { return std::clamp(int(v), 0, n - 1); };
        return {clampTo((double(b.min.x) - all_.min.x) / span, columns_),
                clampTo((double(b.min.y) - all_.min.y) / span, rows_),
                clampTo((double(b.max.x) - all_.min.x) / span, columns_),
                clampTo((double(b.max.y) - all_.min.y) / span, rows_)};
    }

    const MapFeatures& map_;
    FixedBox all_;
    int columns_ = 0, rows_ = 0;
    std::vector<std::vector<std::uint32_t>> bins_;
};

// The scale is an index into both scales and result.scales, which are filled in the same order.
struct Job {
    int scale = 0;
    Sheet sheet;
};

} // namespace

std::optional<GeoBox> parseBox(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    double v[4];
    for (int k = 0; k < 4; ++k) {
        bool ok = false;
        v[k] = parts[k].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v[k]))
            return std::nullopt;
    }
    return GeoBox{v[0], v[1], v[2], v[3]};
}

SheetsResult makeSheets(const SheetsOptions& o)
{
    SheetsResult result;
    const auto fail = [&result](const QString& why) {
        result.error = why;
        return result;
    };
    struct Scale {
        SheetKind kind;
        mapwriting::SheetScale scale;
        QString folder;
    };
    std::vector<Scale> scales;
    if (o.street)
        scales.push_back({SheetKind::Street, StreetScale, QDir(o.out).filePath(StreetFolder)});
    if (o.regional)
        scales.push_back({SheetKind::Region, RegionScale, QDir(o.out).filePath(RegionFolder)});
    if (scales.empty())
        return fail(QStringLiteral("no scale asked for"));
    // A region the grid refuses is refused before the extract is read.
    if (o.region)
        if (const auto layout = mapwriting::layOutSheets(*o.region, scales.front().scale);
            !layout.error.isEmpty())
            return fail(QStringLiteral("--bbox %1: %2").arg(boxText(*o.region), layout.error));

    auto read = readExtract(o.extract, o.region);
    if (auto* e = std::get_if<ExtractError>(&read))
        return fail(e->text);
    const MapFeatures& map = std::get<MapFeatures>(read);
    result.nodes = map.nodes;
    result.features = qint64(map.features.size());
    if (map.nodes == 0)
        return fail(QStringLiteral("%1 holds no nodes: an empty extract").arg(o.extract));
    // Tested before the roads: reading drops features outside the region, so a misplaced region
    // would otherwise be reported as an extract without roads.
    if (o.region && map.hasBounds && !overlaps(*o.region, map.bounds))
        return fail(QStringLiteral("--bbox %1 lies outside the extract, which covers %2")
                        .arg(boxText(*o.region), boxText(map.bounds)));
    if (!map.hasBounds)
        return fail(QStringLiteral("%1 gives no bounds and has no node with a position").arg(o.extract));
    const GeoBox region = o.region.value_or(map.bounds);
    if (map.roads == 0)
        return fail(
            QStringLiteral("%1 has no roads in %2: nothing to drive on (is it the right extract, or the "
                           "right --bbox?)")
                .arg(o.extract, boxText(region)));

    const platform::DosFileSystem dos(o.prefix);
    std::vector<Job> jobs;
    for (int k = 0; k < int(scales.size()); ++k) {
        const Scale& s = scales[k];
        // The layout before reading tried just the first scale, and just a region that was given;
        // this one also covers the extract's own bounds.
        const auto layout = mapwriting::layOutSheets(region, s.scale);
        if (!layout.error.isEmpty())
            return fail(QStringLiteral("the region %1: %2").arg(boxText(region), layout.error));
        ScaleResult r;
        r.kind = s.kind;
        r.folder = s.folder;
        r.dosFolder = dos.toDos(s.folder);
        for (const Sheet& sheet : layout.sheets) {
            const QString path = r.dosFolder + u'\\' + sheet.name + QStringLiteral(".des");
            if (path.size() > map::MapIndexPathLength)
                return fail(
                    QStringLiteral("the map database keeps %1 characters of a map's path, and %2 has %3: "
                                   "choose a shorter --out (under the installation's drive C:)")
                        .arg(map::MapIndexPathLength)
                        .arg(path)
                        .arg(path.size()));
            if (!o.force)
                if (const QString there = mapwriting::existingSheetFile(s.folder, sheet.name);
                    !there.isEmpty())
                    return fail(QStringLiteral("%1 has sheets already (%2); --force replaces them")
                                    .arg(s.folder, QFileInfo(there).fileName()));
            jobs.push_back({k, sheet});
        }
        result.scales.push_back(r);
    }
    // Made after the checks of each scale have passed, so that a refusal above leaves no new
    // folders behind.
    for (const Scale& s : scales)
        if (!QDir().mkpath(s.folder))
            return fail(QStringLiteral("cannot make the folder %1").arg(s.folder));

    std::optional<SeaMask> sea;
    if (map.coastlines.empty() && !jobs.empty()) {
        // Starts inside out, west at 180 and east at -180, so that the first sheet replaces all
        // four sides. Both scales share the one mask.
        GeoBox all{180, 90, -180, -90};
        for (const Job& job : jobs) {
            const map::MapEdges& e = job.sheet.edges;
            all = {std::min(all.west, e.left), std::min(all.south, e.bottom), std::max(all.east, e.right),
                   std::max(all.north, e.top)};
        }
        QString why;
        sea = loadSeaMask(all, &why);
        // A mask that cannot be had is noted and does not fail the run. One without sea is dropped
        // as well, so drawSheet gets a null pointer in either case.
        if (!sea)
            result.notes << QStringLiteral("the extract has no coastline and GSHHG's cannot be had (%1): the "
                                           "sheets show no sea")
                                .arg(why);
        else if (!sea->hasSea())
            sea.reset();
    }
    const FeatureBins bins(map);
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    int done = 0;
    QString firstError;
    // Each thread runs this until the jobs run out or a sheet fails. The atomic next++ gives no
    // sheet to two threads, and drawing and writing stay outside the lock.
    const auto work = [&] {
        for (int i = next++; i < int(jobs.size()) && !stop; i = next++) {
            const Job& job = jobs[i];
            const Scale& s = scales[job.scale];
            const SheetDrawing drawing =
                drawSheet(map, bins.on(fixedBox(job.sheet)), job.sheet, s.kind, sea ? &*sea : nullptr);
            const QByteArray bitmap = mapwriting::indexedBitmapFile(drawing.picture);
            const auto corners = mapwriting::sheetCornerFile(
                job.sheet, drawing.title.isEmpty() ? job.sheet.name : drawing.title);
            QString error;
            // An empty bitmap or missing corners skip the write and leave the error empty, which
            // selects the general message below. The order of the tests keeps *corners from being
            // read when there are none.
            const bool written =
                !bitmap.isEmpty() && corners &&
                mapwriting::writeSheetFiles(s.folder, job.sheet.name, bitmap, *corners, o.force, &error);
            // Held through the call of progress, so that calls do not overlap and done rises by
            // one each time. A slow progress therefore holds up threads that have finished a
            // sheet.
            const std::scoped_lock held(lock);
            if (!written) {
                if (firstError.isEmpty())
                    firstError = error.isEmpty()
                                     ? QStringLiteral("cannot draw the sheet %1").arg(job.sheet.name)
                                     : error;
                // Other threads still finish the sheet they are at and see this when they take the
                // next one.
                stop = true;
                continue;
            }
            ScaleResult& r = result.scales[job.scale];
            ++r.sheets;
            r.bytes += bitmap.size() + corners->size();
            ++done;
            if (o.progress)
                o.progress(done, int(jobs.size()));
        }
    };
    // Counts from 1 because the calling thread works too: 4 jobs start 3 threads, and 0 or less
    // starts none.
    std::vector<std::thread> threads;
    for (int k = 1; k < std::max(1, o.jobs); ++k)
        threads.emplace_back(work);
    work();
    // Once joined, the threads no longer touch firstError and the result, which are read below
    // without the lock.
    for (std::thread& t : threads)
        t.join();
    if (!firstError.isEmpty())
        return fail(firstError);
    // Reached when no sheet failed, so a stopped run does not clear out older sheets here.
    if (o.force)
        for (int k = 0; k < int(scales.size()); ++k) {
            QSet<QString> made;
            for (const Job& job : jobs)
                if (job.scale == k)
                    made.insert(job.sheet.name);
            QString error;
            result.scales[k].removed =
                mapwriting::removeOtherSheets(scales[k].folder, scales[k].scale.letter, made, &error);
            // This reports the run as failed although its sheets are complete, and leaves the
            // folder of a later scale uncleared.
            if (!error.isEmpty())
                return fail(QStringLiteral("the sheets are written, but %1").arg(error));
        }
    return result;
}

} // namespace mapsheets
