/*
 * Gets coastlines, rivers, borders and a land grid for a box, either by running GMT or from the
 * bytes an earlier run left in the cache folder. loadGeography makes the four requests one after
 * another and stops at the first that fails; the line dumps are parsed only when all four have
 * succeeded. The dumps are cached as GMT's text and parsed again at each load, while the grid is
 * cached as one byte a cell and checked against the expected size. A cache file is found by a name
 * made from the command's arguments, so another box or option leads to another file.
 */
#include "GmtGeography.h"

#include "mapwriting/GmtProgram.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace install {

namespace {

using mapwriting::GshhgResolution;
using mapwriting::runGmt;

constexpr double LandCell = 0.005; // degrees: about 350 x 550 m in the Netherlands
// The values GMT's -N option gives to sea, land, lakes, islands in lakes and ponds on those
// islands, in that order: 1 for land and islands, 0 for the rest.
const QString LakesAreWater = QStringLiteral("0/1/0/1/0");

// The two boxes order their values differently (west, south, east, north here), so the fields are
// passed by name and not copied across in sequence.
mapwriting::GeoBox sharedBox(const GeoBox& b)
{
    return {b.west, b.south, b.east, b.north};
}

QString regionOption(const GeoBox& b)
{
    return mapwriting::gmtRegion(sharedBox(b));
}

// The cache file of one GMT command, named after its arguments.
QString cachePath(const QString& cacheFolder, const QString& name, const QStringList& arguments)
{
    // Characters outside the listed set become "_", so a slash in an option cannot turn into a
    // folder: "-N0/1/0/1/0" ends up as "-N0_1_0_1_0". Argument lists that differ only in replaced
    // characters would share a file.
    QString key = arguments.join(u'_');
    key.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._+-]")), QStringLiteral("_"));
    return QDir(cacheFolder).filePath(name + u'-' + key);
}

std::optional<QByteArray> readCache(const QString& path)
{
    QFile cached(path);
    if (!cached.open(QIODevice::ReadOnly))
        return std::nullopt;
    return cached.readAll();
}

// A cache that cannot be written only costs time next run.
void writeCache(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Whole or not at all: a cut file would be taken as GMT's output.
    QString reason;
    platform::writeWholeFile(path, bytes, &reason);
}

// Output of one GMT command, from the cache when it is there.
std::optional<QByteArray> cachedGmt(const QString& cacheFolder, const QString& name,
                                    const QStringList& arguments, QString* error)
{
    const QString path = cachePath(cacheFolder, name, arguments);
    if (auto cached = readCache(path))
        return cached;
    // Only output that GMT delivered is stored, so a failed command runs again next time.
    auto output = runGmt(arguments, error);
    if (output)
        writeCache(path, *output);
    return output;
}

// A multisegment dump: "> ... Level n" starts a segment, then one
// "longitude latitude" pair a line.
std::vector<GeoLine> parseSegments(const QByteArray& text)
{
    std::vector<GeoLine> lines;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('>')) {
            GeoLine segment;
            // "Level " is six characters long, so at + 6 is where the number begins: a header
            // ending in "Level 2" gives 2. A header without a level keeps 0.
            const qsizetype at = line.lastIndexOf("Level ");
            if (at >= 0)
                segment.level = line.mid(at + 6).trimmed().toInt();
            lines.push_back(std::move(segment));
            continue;
        }
        const auto fields = line.simplified().split(' ');
        bool okLon = false, okLat = false;
        // Points before the first header have no segment to join, and back() on an empty vector is
        // undefined, so such lines are skipped.
        if (fields.size() < 2 || lines.empty())
            continue;
        const double lon = fields[0].toDouble(&okLon);
        const double lat = fields[1].toDouble(&okLat);
        if (okLon && okLat)
            lines.back().points.emplace_back(lon, lat);
    }
    // One point makes no line, so segments left with fewer than two are dropped.
    std::erase_if(lines, [](const GeoLine& l) { return l.points.size() < 2; });
    return lines;
}

std::optional<LandGrid> landGrid(const GeoBox& box, const QString& cacheFolder, QString* error)
{
    LandGrid grid;
    grid.box = box;
    grid.cell = LandCell;
    // Rounded and not cut off, because 0.005 has no exact binary form and a quotient just under a
    // whole number would lose a column. The demo region gives 6.5 / 0.005 = 1300 columns and 3 /
    // 0.005 = 600 rows.
    grid.columns = int(std::lround((box.east - box.west) / LandCell));
    grid.rows = int(std::lround((box.north - box.south) / LandCell));
    // These arguments only name the cache file; gmtLandMask gets the box, cell and lake values
    // separately. A change to what it is asked must show here too, or an older grid would be taken
    // for the new one.
    const QStringList mask = {
        QStringLiteral("grdlandmask"), regionOption(box), QStringLiteral("-I%1").arg(LandCell),
        QStringLiteral("-r"),          GshhgResolution,   QStringLiteral("-N") + LakesAreWater};
    const QString path = cachePath(cacheFolder, QStringLiteral("land"), mask);
    QByteArray bytes;
    if (auto cached = readCache(path)) {
        bytes = *cached;
    } else {
        auto values = mapwriting::gmtLandMask(sharedBox(box), LandCell, LakesAreWater, error);
        if (!values)
            return std::nullopt;
        bytes = *values;
        writeCache(path, bytes);
    }
    // Checked for cached and fresh bytes alike, since isLand trusts columns and rows when it
    // indexes land. The demo region needs 1300 x 600 = 780,000 bytes.
    if (bytes.size() != qsizetype(grid.columns) * grid.rows) {
        *error = QStringLiteral("gmt gave a land grid of %1 cells where %2 x %3 were due")
                     .arg(bytes.size())
                     .arg(grid.columns)
                     .arg(grid.rows);
        return std::nullopt;
    }
    grid.land.assign(bytes.begin(), bytes.end());
    return grid;
}

} // namespace

bool LandGrid::isLand(double lon, double lat) const
{
    // floor and not a plain cast: a position just west of the box gives -1 and is rejected, where
    // a cast would give column 0. In the demo grid, 4.892 east and 52.373 north give column 568
    // and row 265, so index 265 x 1300 + 568 = 345,068.
    const int column = int(std::floor((lon - box.west) / cell));
    const int row = int(std::floor((box.north - lat) / cell));
    if (column < 0 || row < 0 || column >= columns || row >= rows)
        return false;
    return land[size_t(row) * columns + column] != 0;
}

std::optional<Geography> loadGeography(const GeoBox& box, const QString& cacheFolder, QString* error)
{
    // The helpers write their message here without a check, so error itself may be null; fail
    // copies the text out when it is not.
    QString reason;
    const auto fail = [&] {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    const QString region = regionOption(box);
    const auto coast = [&](const char* name, const QString& what) {
        return cachedGmt(cacheFolder, QLatin1String(name),
                         {QStringLiteral("coast"), region, GshhgResolution, what, QStringLiteral("-M")},
                         &reason);
    };
    const auto shores = coast("shores", QStringLiteral("-W"));
    if (!shores)
        return fail();
    const auto rivers = coast("rivers", QStringLiteral("-Ia"));
    if (!rivers)
        return fail();
    const auto borders = coast("borders", QStringLiteral("-N1"));
    if (!borders)
        return fail();
    auto grid = landGrid(box, cacheFolder, &reason);
    if (!grid)
        return fail();
    Geography g;
    g.shores = parseSegments(*shores);
    g.rivers = parseSegments(*rivers);
    g.borders = parseSegments(*borders);
    g.landGrid = std::move(*grid);
    // A box may lack rivers or borders, but one without any shoreline counts as a failure.
    if (g.shores.empty()) {
        reason = QStringLiteral("gmt gave no shorelines for %1").arg(region);
        return fail();
    }
    return g;
}

} // namespace install
