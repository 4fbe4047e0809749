// The demo installation's street maps: sheets of both scales drawn from the
// shipped extract, which the navigator reads, and the drive through Vaduz:
// every point on a street sheet, changing sheets on the way, and each point
// on a road of the extract.

#include "InstalledPrefix.h"

#include "navigator/map/BmpHeader.h"
#include "navigator/map/CornerFile.h"
#include "tools/trakon-mapsheets/ExtractReader.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty bytes, just as an empty file does, so callers judge
// the content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(StreetDemo, TheDriveThroughVaduzFollowsRoadsAcrossStreetSheets)
{
    QString error;
    const QString prefix = installedPrefix(&error);
    ASSERT_FALSE(prefix.isEmpty()) << error.toStdString();
    const QString osm = prefix + QStringLiteral("/drive_c/KAARTEN/OSM/");
    EXPECT_FALSE(QDir(osm + QStringLiteral("REGIO")).entryList({QStringLiteral("*.des")}).isEmpty());

    std::map<QString, map::MapEdges> sheets;
    const QString street = osm + QStringLiteral("STRAAT/");
    for (const QString& des : QDir(street).entryList({QStringLiteral("*.des")}, QDir::Files)) {
        // The first 26 bytes reach just past the picture's size in a BMP header: 14 bytes of file
        // header, then 4 each for the header size, width and height.
        const auto size = map::bitmapSize(readAll(street + des.chopped(4) + QStringLiteral(".bmp")).left(26));
        ASSERT_TRUE(size.has_value()) << des.toStdString();
        const auto corners = map::readCornerFile(readAll(street + des), size->width(), size->height());
        ASSERT_TRUE(corners.complete) << des.toStdString();
        sheets[des.chopped(4)] = corners.edges;
    }
    ASSERT_GE(sheets.size(), 2u);

    const QList<QByteArray> lines = readAll(osm + QStringLiteral("VADUZ.TXT")).split('\n');
    ASSERT_TRUE(lines.front().startsWith("# start map C:\\KAARTEN\\OSM\\STRAAT\\S"))
        << lines.front().toStdString();
    const auto read = mapsheets::readExtract(
        QStringLiteral(TRAKON_TEST_DATA "/osm/liechtenstein-2013-08-03.osm.pbf"), std::nullopt);
    const auto& features = std::get<mapsheets::MapFeatures>(read);
    // Each key holds x in the upper and y in the lower 32 bits. The cast through quint32 keeps a
    // negative y out of the half of x: y = -1 fills just the lower 32 bits.
    QSet<quint64> roadNodes;
    for (const auto& f : features.features)
        if (mapsheets::isRoad(f.kind))
            for (const auto p : mapsheets::pointsOf(features, f))
                roadNodes.insert((quint64(quint32(p.x)) << 32) | quint32(p.y));

    QStringList driven;
    int points = 0;
    for (const QByteArray& line : lines) {
        const auto f = line.simplified().split(' ');
        if (line.startsWith('#') || f.size() < 4)
            continue;
        ++points;
        const double lat = f[0].toDouble(), lon = f[1].toDouble();
        // The lookup below is exact, so the decimal degrees are first rounded to the extract's
        // integer grid.
        const auto x = qint32(std::lround(lon * mapsheets::FixedPerDegree)),
                   y = qint32(std::lround(lat * mapsheets::FixedPerDegree));
        EXPECT_TRUE(roadNodes.contains((quint64(quint32(x)) << 32) | quint32(y))) << lat << " " << lon;
        QString on;
        // Where sheets overlap, the one in use wins, otherwise the last by name. With A and B both
        // around the point, after A the loop stops at A; after B it passes A and stops at B. The
        // comparisons are strict, so a point exactly on an edge is on no sheet.
        for (const auto& [name, e] : sheets)
            if (e.bottom < lat && lat < e.top && e.left < lon && lon < e.right) {
                on = name;
                if (!driven.isEmpty() && driven.back() == name)
                    break;
            }
        ASSERT_FALSE(on.isEmpty()) << lat << " " << lon;
        // Only a change adds an entry: points on A, A, B, A give A, B, A.
        if (driven.isEmpty() || driven.back() != on)
            driven << on;
    }
    EXPECT_GT(points, 100);
    EXPECT_TRUE(lines.front().endsWith(driven.front().toLatin1() + ".bmp"));
    EXPECT_GE(driven.size(), 2) << "the drive changes street sheets";
}
