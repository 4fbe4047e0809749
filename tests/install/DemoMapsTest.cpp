// The demo maps, read with the corner file rules: each map's frame, the
// overlaps between neighbours, the drawing agreeing where maps share ground,
// and the demo route lying on them.

#include "InstalledPrefix.h"

#include "navigator/map/CornerFile.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Checks the installed demo maps against each other and against the demo route. Before each test
// the fixture reads the bitmap headers and corner files in KAARTEN into a table keyed by map name.
// The tests compare the frames kept there and decode pixels only where the drawing itself matters.
// groundAt turns a position into water or land through a map's edges, so that two maps of
// different scale can be compared at the same spot.
struct LoadedMap {
    QString name;
    int width = 0, height = 0;
    map::CornerReading corners;
    const map::MapEdges& e() const { return corners.edges; }
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DemoMaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        const QString prefix = installedPrefix(&error);
        ASSERT_FALSE(prefix.isEmpty()) << error.toStdString();
        folder_ = prefix + QStringLiteral("/drive_c/KAARTEN/");
        for (const QString& file : QDir(folder_).entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
            LoadedMap m;
            m.name = file.chopped(4);
            // The size from the bitmap's own header.
            const QByteArray head = readAll(folder_ + file).left(54);
            // Width and height are read at offsets 18 and 22, so a shorter file must stop here
            // before the raw reads below.
            ASSERT_EQ(head.size(), 54);
            m.width = qFromLittleEndian<qint32>(head.constData() + 18);
            m.height = qFromLittleEndian<qint32>(head.constData() + 22);
            m.corners =
                map::readCornerFile(readAll(folder_ + m.name + QStringLiteral(".des")), m.width, m.height);
            maps_[m.name] = m;
        }
    }

    const LoadedMap& get(const char* name) { return maps_.at(QLatin1String(name)); }

    QImage image(const QString& name)
    {
        // The limit is in megabytes. A map of 8000 x 6000 pixels needs 192,000,000 bytes at four
        // bytes a pixel; an image over the limit would come back null.
        QImageReader::setAllocationLimit(512);
        return QImage(folder_ + name + QStringLiteral(".bmp"));
    }

    QString folder_;
    std::map<QString, LoadedMap> maps_;
};

// Water or land as drawn, or neither (lines, labels, grid).
enum class Ground { Water, Land, Other };
// Scales the position linearly between the map's edges, y growing southward. On a 640 x 480 map
// from 5.0 to 6.0 east and 52.0 to 52.5 north, 52.375 N 5.25 E is pixel (160, 120). A position on
// the right or bottom edge gives x = width or y = height, which counts as Other.
Ground groundAt(const QImage& image, double lat, double lon, const map::MapEdges& e)
{
    const int x = int((lon - e.left) / (e.right - e.left) * image.width());
    const int y = int((e.top - lat) / (e.top - e.bottom) * image.height());
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return Ground::Other;
    const QRgb c = image.pixel(x, y);
    // Each channel may be off by at most 11: red 159 to 181 for water, 231 to 253 for land below,
    // so no pixel fits both.
    if (qAbs(qRed(c) - 170) < 12 && qAbs(qGreen(c) - 205) < 12 && qAbs(qBlue(c) - 235) < 12)
        return Ground::Water;
    if (qAbs(qRed(c) - 242) < 12 && qAbs(qGreen(c) - 238) < 12 && qAbs(qBlue(c) - 222) < 12)
        return Ground::Land;
    return Ground::Other;
}

} // namespace

TEST_F(DemoMaps, EveryMapIsA24BitBitmapWithCornersAtItsCornersAndASpokenName)
{
    ASSERT_GE(maps_.size(), 7u) << "an overview and six detail maps at least";
    int largest = 0, smallest = 1 << 30;
    for (const auto& [name, m] : maps_) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray head = readAll(folder_ + name + QStringLiteral(".bmp")).left(54);
        EXPECT_EQ(head.left(2), "BM");
        EXPECT_EQ(qFromLittleEndian<quint16>(head.constData() + 28), 24) << "24 bits a pixel";
        ASSERT_TRUE(m.corners.complete);
        EXPECT_EQ(m.corners.line2, "Bitmap \r\n");
        EXPECT_EQ(m.corners.line3, "KVL\r\n");
        EXPECT_FALSE(m.corners.title.isEmpty());
        EXPECT_TRUE(readAll(folder_ + name + QStringLiteral(".des")).endsWith("\r\n\r\n"));
        // As calibration writes them: A at the bottom-left, B at the top-right pixel.
        EXPECT_EQ(m.corners.xA, 0);
        // The corners lie on the outer pixel edges, so yA is the height itself and not height - 1;
        // groundAt scales over the full height in the same way.
        EXPECT_EQ(m.corners.yA, m.height);
        EXPECT_EQ(m.corners.xB, m.width);
        EXPECT_EQ(m.corners.yB, 0);
        EXPECT_EQ(m.corners.nsText, "N");
        EXPECT_EQ(m.corners.ewText, "E");
        // The map database keeps 36 characters of the corner file's path.
        EXPECT_LE((QStringLiteral("C:\\KAARTEN\\") + name + QStringLiteral(".des")).size(), 36);
        EXPECT_GT(readAll(folder_ + name + QStringLiteral(".WAV")).size(), 44);
        // Pixels about as high as wide on the ground (within 15 %).
        const double kmWide =
            (m.e().right - m.e().left) * 111.32 * std::cos((m.e().top + m.e().bottom) / 2 * M_PI / 180);
        const double kmHigh = (m.e().top - m.e().bottom) * 111.32;
        // Example: 1 degree by 0.5 degrees around 52.25 N is about 68.2 by 55.7 km. On 640 x 480
        // pixels that is 0.106 and 0.116 km a pixel, a ratio of 0.92, which passes.
        EXPECT_NEAR((kmWide / m.width) / (kmHigh / m.height), 1.0, 0.15);
        largest = std::max(largest, m.width * m.height);
        smallest = std::min(smallest, m.width * m.height);
    }
    EXPECT_LE(smallest, 640 * 480);
    EXPECT_GE(largest, 8000 * 6000);
    EXPECT_EQ(readAll(folder_ + QStringLiteral("DETAIL1.dbm")),
              readAll(folder_ + QStringLiteral("DETAIL1.des")));
}

TEST_F(DemoMaps, DetailMapsOverlapTheirNeighboursAndTheOverviewsHoldThem)
{
    // Two rows of three, west to east: 1 2 3 above 4 5 6.
    const char* grid[2][3] = {{"DETAIL1", "DETAIL2", "DETAIL3"}, {"DETAIL4", "DETAIL5", "DETAIL6"}};
    constexpr double Overlap = 0.03; // degrees: a few kilometres of shared ground
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            const auto& here = get(grid[row][col]).e();
            SCOPED_TRACE(grid[row][col]);
            EXPECT_GT(here.top, here.bottom);
            EXPECT_GT(here.right, here.left);
            // Each map is compared only with its eastern and southern neighbours, so each
            // neighbouring pair is met once.
            if (col < 2) {
                const auto& east = get(grid[row][col + 1]).e();
                EXPECT_GT(here.right - east.left, Overlap) << "shares ground with its eastern neighbour";
                EXPECT_LT(here.left, east.left);
                EXPECT_LT(here.right, east.right);
                // Neighbours in a row have the same top and bottom, so the ground they share is a
                // strip over the full height of both.
                EXPECT_DOUBLE_EQ(here.top, east.top);
                EXPECT_DOUBLE_EQ(here.bottom, east.bottom);
            }
            if (row == 0) {
                const auto& south = get(grid[1][col]).e();
                EXPECT_GT(south.top - here.bottom, Overlap) << "shares ground with its southern neighbour";
                EXPECT_GT(here.top, south.top);
                EXPECT_DOUBLE_EQ(here.left, south.left);
                EXPECT_DOUBLE_EQ(here.right, south.right);
            }
            for (const char* overview : {"REGIO", "OVERZICH"}) {
                const auto& o = get(overview).e();
                EXPECT_TRUE(o.left < here.left && o.right > here.right && o.bottom < here.bottom &&
                            o.top > here.top)
                    << overview << " holds it";
            }
        }
    }
}

TEST_F(DemoMaps, MapsSharingGroundShowTheSameWaterAndLand)
{
    const QStringList names = {"DETAIL1", "DETAIL2", "DETAIL3", "DETAIL4", "DETAIL5", "DETAIL6", "REGIO"};
    std::map<QString, QImage> images;
    for (const auto& n : names) {
        images[n] = image(n);
        ASSERT_FALSE(images[n].isNull()) << n.toStdString();
    }
    int pairsWithWater = 0;
    for (int i = 0; i < names.size(); ++i) {
        for (int j = i + 1; j < names.size(); ++j) {
            const auto& a = maps_.at(names[i]).e();
            const auto& b = maps_.at(names[j]).e();
            const double west = std::max(a.left, b.left), east = std::min(a.right, b.right);
            const double south = std::max(a.bottom, b.bottom), north = std::min(a.top, b.top);
            if (west >= east || south >= north)
                continue;
            SCOPED_TRACE((names[i] + u' ' + names[j]).toStdString());
            int compared = 0, agreed = 0, water = 0;
            // Steps 1 to 79 in both directions give 6241 points strictly inside the shared
            // rectangle; points on its border could fall just off one of the maps.
            for (int yi = 1; yi < 80; ++yi) {
                for (int xi = 1; xi < 80; ++xi) {
                    const double lat = south + (north - south) * yi / 80,
                                 lon = west + (east - west) * xi / 80;
                    const Ground ga = groundAt(images[names[i]], lat, lon, a);
                    const Ground gb = groundAt(images[names[j]], lat, lon, b);
                    // A line or label on one map may be missing or elsewhere on the other, so a
                    // point counts only if both show water or land.
                    if (ga == Ground::Other || gb == Ground::Other)
                        continue;
                    ++compared;
                    agreed += ga == gb;
                    water += ga == Ground::Water;
                }
            }
            // Enough points must remain for the share to mean something, and the division below
            // must not meet a zero.
            ASSERT_GT(compared, 1000);
            EXPECT_GE(double(agreed) / compared, 0.99);
            // The pair counts when more than 20 compared points are water on the first map; land
            // agreeing with land alone would show little.
            pairsWithWater += water > 20;
        }
    }
    EXPECT_GE(pairsWithWater, 1) << "the comparison must meet water somewhere";
}

TEST_F(DemoMaps, TheDemoRouteRunsOverTheDetailMaps)
{
    QProcess sim;
    sim.start(QStringLiteral(TRAKON_BIN_DIR "/src/gpssim"), {QStringLiteral("--print-route")});
    ASSERT_TRUE(sim.waitForFinished(10000));
    std::vector<std::pair<double, double>> points;
    for (const QByteArray& line : sim.readAllStandardOutput().split('\n')) {
        const auto f = line.simplified().split(' ');
        // Skips comment lines and the empty piece after the last line break; of the other lines
        // only the first two fields, latitude and longitude, are used.
        if (line.startsWith('#') || f.size() < 2)
            continue;
        points.emplace_back(f[0].toDouble(), f[1].toDouble());
    }
    ASSERT_GE(points.size(), 2u);
    const QStringList details = {"DETAIL1", "DETAIL2", "DETAIL3", "DETAIL4", "DETAIL5", "DETAIL6"};
    QSet<QString> visited;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // Twenty points a leg: from 52.0 to 52.2, k = 5 gives 52.05. k stops at 19 because the end
        // of a leg is the start of the next.
        for (int k = 0; k < 20; ++k) {
            const double lat = points[i].first + (points[i + 1].first - points[i].first) * k / 20;
            const double lon = points[i].second + (points[i + 1].second - points[i].second) * k / 20;
            bool onAMap = false;
            // Strictly inside, as the map search asks.
            for (const auto& d : details) {
                const auto& e = maps_.at(d).e();
                // The search goes on after a hit, so a point on shared ground marks every detail
                // map that holds it as visited.
                if (e.bottom < lat && lat < e.top && e.left < lon && lon < e.right) {
                    onAMap = true;
                    visited.insert(d);
                }
            }
            EXPECT_TRUE(onAMap) << lat << " " << lon;
        }
    }
    EXPECT_GE(visited.size(), 3) << "the route crosses from map to map";
}
