#include "GmtGeography.h"

#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace install {

namespace {

// Finest GSHHG data there is, falling back to a coarser set when the finest
// is not installed.
const QString Resolution = QStringLiteral("-Df+f");
constexpr double LandCell = 0.005; // degrees: about 350 x 550 m in the Netherlands

QString regionOption(const GeoBox& b)
{
    return QStringLiteral("-R%1/%2/%3/%4").arg(b.west).arg(b.east).arg(b.south).arg(b.north);
}

std::optional<QByteArray> runGmt(const QStringList& arguments, QString* error)
{
    // GMT keeps a history file in its working folder: give it one of its own.
    QTemporaryDir work;
    QProcess gmt;
    if (work.isValid())
        gmt.setWorkingDirectory(work.path());
    gmt.start(QStringLiteral("gmt"), arguments);
    if (!gmt.waitForStarted()) {
        *error =
            QStringLiteral("gmt cannot be started (%1); install the Debian packages gmt and gmt-gshhg-high")
                .arg(gmt.errorString());
        return std::nullopt;
    }
    gmt.closeWriteChannel();
    gmt.waitForFinished(-1);
    if (gmt.exitStatus() != QProcess::NormalExit || gmt.exitCode() != 0) {
        *error = QStringLiteral("gmt %1 failed: %2")
                     .arg(arguments.join(u' '), QString::fromLocal8Bit(gmt.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return gmt.readAllStandardOutput();
}

// The cache file of one GMT command, named after its arguments.
QString cachePath(const QString& cacheFolder, const QString& name, const QStringList& arguments)
{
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
            const qsizetype at = line.lastIndexOf("Level ");
            if (at >= 0)
                segment.level = line.mid(at + 6).trimmed().toInt();
            lines.push_back(std::move(segment));
            continue;
        }
        const auto fields = line.simplified().split(' ');
        bool okLon = false, okLat = false;
        if (fields.size() < 2 || lines.empty())
            continue;
        const double lon = fields[0].toDouble(&okLon);
        const double lat = fields[1].toDouble(&okLat);
        if (okLon && okLat)
            lines.back().points.emplace_back(lon, lat);
    }
    std::erase_if(lines, [](const GeoLine& l) { return l.points.size() < 2; });
    return lines;
}

std::optional<LandGrid> landGrid(const GeoBox& box, const QString& cacheFolder, QString* error)
{
    LandGrid grid;
    grid.box = box;
    grid.cell = LandCell;
    grid.columns = int(std::lround((box.east - box.west) / LandCell));
    grid.rows = int(std::lround((box.north - box.south) / LandCell));
    const QStringList mask = {
        QStringLiteral("grdlandmask"), regionOption(box), QStringLiteral("-I%1").arg(LandCell),
        QStringLiteral("-r"),          Resolution,        QStringLiteral("-N0/1/0/1/0")};
    // The grid goes through a file: GMT writes grids to files only.
    const QString path = cachePath(cacheFolder, QStringLiteral("land"), mask);
    QByteArray bytes;
    if (auto cached = readCache(path)) {
        bytes = *cached;
    } else {
        QTemporaryDir work;
        const QString nc = work.filePath(QStringLiteral("land.nc"));
        if (!runGmt(mask + QStringList{QStringLiteral("-G%1=nb").arg(nc)}, error))
            return std::nullopt;
        auto values = runGmt({QStringLiteral("grd2xyz"), nc, QStringLiteral("-ZTLc")}, error);
        if (!values)
            return std::nullopt;
        bytes = *values;
        writeCache(path, bytes);
    }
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
    const int column = int(std::floor((lon - box.west) / cell));
    const int row = int(std::floor((box.north - lat) / cell));
    if (column < 0 || row < 0 || column >= columns || row >= rows)
        return false;
    return land[size_t(row) * columns + column] != 0;
}

std::optional<Geography> loadGeography(const GeoBox& box, const QString& cacheFolder, QString* error)
{
    QString reason;
    const auto fail = [&] {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    const QString region = regionOption(box);
    const auto coast = [&](const char* name, const QString& what) {
        return cachedGmt(cacheFolder, QLatin1String(name),
                         {QStringLiteral("coast"), region, Resolution, what, QStringLiteral("-M")}, &reason);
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
    if (g.shores.empty()) {
        reason = QStringLiteral("gmt gave no shorelines for %1").arg(region);
        return fail();
    }
    return g;
}

} // namespace install
