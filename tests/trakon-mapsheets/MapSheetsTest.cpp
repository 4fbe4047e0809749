// trakon-mapsheets: the Liechtenstein extract drawn into street and region
// sheets and read back as the navigator reads them (exact edges, sheets
// that decode, paths that fit the map database, neighbours that overlap,
// a place's dot on its pixel); small extracts written here for a road's
// pixel, an extract in the wrong order and the region across 180 degrees;
// and each bad input refused with nothing written.

#include "tools/trakon-mapsheets/MapSheets.h"
#include "tools/trakon-mapsheets/ExtractReader.h"

#include "FileSizeLimit.h"
#include "TestApplication.h"

#include "navigator/map/BmpDecoder.h"
#include "navigator/map/BmpHeader.h"
#include "navigator/map/CornerFile.h"
#include "navigator/map/MapDatabase.h"
#include "navigator/map/MapIndexRecord.h"
#include "platform/files/DosFileSystem.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mapsheets;

namespace {

// TRAKON_TEST_DATA is a string literal set by the build. It joins the literal after it at compile
// time, so it has to be a plain quoted path with no slash at its end.
const QString Liechtenstein = QStringLiteral(TRAKON_TEST_DATA "/osm/liechtenstein-2013-08-03.osm.pbf");

// A file that can't be opened gives an empty array, the same as an empty file. Callers notice
// through what they do next: readSheets finds no bitmap header, and a comparison with known bytes
// fails.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper alone, not from the test that called it: the failure is
// recorded and the caller runs on. It also needs a function returning void, which is why extract()
// calls this one and does not open the file itself.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every file under a folder, relative to it.
QStringList filesUnder(const QString& folder)
{
    QStringList found;
    // Hidden and System are there so that dot files, and links whose target is gone, are listed
    // too: a leftover temporary file must not go unnoticed. Folders are not listed, so an empty
    // folder left behind counts as nothing written.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, and two listings are compared with each other, so they are
    // sorted.
    found.sort();
    return found;
}

struct ReadSheet {
    QString name;
    map::CornerReading corners;
    QImage picture;
};

// The sheets of a folder as the navigator reads them.
std::vector<ReadSheet> readSheets(const QString& folder)
{
    std::vector<ReadSheet> sheets;
    // The .des files lead and each one's bitmap is looked up beside it. Sorting by name matters:
    // several tests pair sheets[k] with layout.sheets[k], which holds as long as the layout lists
    // its sheets in name order.
    for (const QString& des : QDir(folder).entryList({QStringLiteral("*.des")}, QDir::Files, QDir::Name)) {
        const QString base = folder + u'/' + des.left(des.size() - 4);
        const QByteArray bitmap = readAll(base + QStringLiteral(".bmp"));
        // The corner file is read against the bitmap's size in pixels, so the size has to come
        // first. It is taken from the header bytes alone, apart from the full decoding below.
        const auto size = map::bitmapSize(bitmap.left(map::BmpHeaderBytes));
        if (!size) {
            ADD_FAILURE() << "no bitmap header for " << des.toStdString();
            // Leaving the sheet out makes the result shorter than the layout, so the size check in
            // the tests stops them before they index past the end.
            continue;
        }
        const map::DecodedBitmap decoded = map::decodeBmp(bitmap);
        // A fault in decoding fails the test but keeps the sheet, so that its corners are still
        // checked and the places in the list don't shift.
        EXPECT_FALSE(decoded.fault.has_value()) << des.toStdString();
        sheets.push_back(
            {des.left(des.size() - 4),
             map::readCornerFile(readAll(base + QStringLiteral(".des")), size->width(), size->height()),
             decoded.picture});
    }
    return sheets;
}

// An extract in XML: nodes as (id, latitude, longitude, tags), ways as (id, node ids, tags).
struct XmlNode {
    int id;
    double latitude, longitude;
    QList<std::pair<QString, QString>> tags;
};
struct XmlWay {
    int id;
    QList<int> nodes;
    QList<std::pair<QString, QString>> tags;
};
// Builds the whole extract as text. Keys and values are put in unescaped, so they must not hold
// quotes, ampersands or angle brackets. With waysFirst the ways stand before the nodes they refer
// to, the order that makes the reader sort first. Coordinates are written with seven decimals, the
// resolution OpenStreetMap itself keeps.
QByteArray osmXml(const QList<XmlNode>& nodes, const QList<XmlWay>& ways, bool waysFirst = false)
{
    const auto tags = [](const QList<std::pair<QString, QString>>& list) {
        QByteArray out;
        for (const auto& [k, v] : list)
            out += QStringLiteral("<tag k=\"%1\" v=\"%2\"/>").arg(k, v).toUtf8();
        return out;
    };
    QByteArray nodeText, wayText;
    for (const XmlNode& n : nodes)
        nodeText += QStringLiteral("<node id=\"%1\" version=\"1\" lat=\"%2\" lon=\"%3\">")
                        .arg(n.id)
                        .arg(n.latitude, 0, 'f', 7)
                        .arg(n.longitude, 0, 'f', 7)
                        .toUtf8() +
                    tags(n.tags) + "</node>\n";
    for (const XmlWay& w : ways) {
        wayText += QStringLiteral("<way id=\"%1\" version=\"1\">").arg(w.id).toUtf8();
        for (int id : w.nodes)
            wayText += QStringLiteral("<nd ref=\"%1\"/>").arg(id).toUtf8();
        wayText += tags(w.tags) + "</way>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\" generator=\"test\">\n" +
           (waysFirst ? wayText + nodeText : nodeText + wayText) + "</osm>\n";
}

// A village with a street through it, and a lane.
const QList<XmlNode> VillageNodes = {
    {1, 47.1000, 9.5000, {{u"place"_qs, u"village"_qs}, {u"name"_qs, u"Testdorf"_qs}}},
    {2, 47.0820, 9.4900, {}},
    {3, 47.0850, 9.5060, {}}, // the main road's middle node, well away from the village's name
    {4, 47.0880, 9.5200, {}},
    {5, 47.1050, 9.4950, {}},
    {6, 47.1080, 9.5100, {}},
};
// The numbers in braces are node ids from VillageNodes. Node 1, the village, is in neither way, so
// its dot does not lie on a road's vertex.
const QList<XmlWay> VillageWays = {
    {10, {2, 3, 4}, {{u"highway"_qs, u"primary"_qs}}},
    {11, {5, 6}, {{u"highway"_qs, u"residential"_qs}}},
};

// GoogleTest makes a new fixture for each test, so each starts with two empty folders that are
// removed afterwards. Extracts go into inputs and sheets into prefix. Keeping them apart lets a
// test list prefix and see just what makeSheets wrote.
class MapSheets : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }

    // The output lies under drive_c in the prefix, so that it has a DOS path the navigator could
    // open. The region stays unset, and the sheets then cover the bounds of the extract.
    SheetsOptions options(const QString& extract) const
    {
        SheetsOptions o;
        o.extract = extract;
        o.prefix = prefix.path();
        o.out = prefix.filePath(QStringLiteral("drive_c/KAARTEN/LI"));
        return o;
    }
    // A second call with the same name overwrites the first file. Tests that need several extracts
    // at once therefore give each its own name.
    QString extract(const QByteArray& bytes, const QString& name = QStringLiteral("test.osm")) const
    {
        const QString path = inputs.filePath(name);
        write(path, bytes);
        return path;
    }

    QTemporaryDir prefix, inputs;
};

} // namespace

TEST_F(MapSheets, LiechtensteinReadsBackExactlyAndOverlaps)
{
    SheetsOptions o = options(Liechtenstein);
    const SheetsResult r = makeSheets(o);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.scales.size(), 2u);

    // The extract is read a second time here, apart from makeSheets, to get the bounds and Vaduz's
    // position to compare with. std::get throws if the reading gave an error instead of features,
    // which also fails the test.
    const auto features = std::get<MapFeatures>(readExtract(Liechtenstein, std::nullopt));
    // This points into features.features, so features must stay alive and unchanged as long as
    // vaduz is used.
    const Feature* vaduz = nullptr;
    for (const Feature& f : features.features)
        if (f.kind == FeatureKind::Place && nameOf(features, f) == QLatin1String("Vaduz"))
            vaduz = &f;
    ASSERT_NE(vaduz, nullptr);
    // Points are stored as fixed-point numbers, x for longitude and y for latitude. Dividing by
    // FixedPerDegree gives degrees.
    const double vaduzLat = pointsOf(features, *vaduz).front().y / FixedPerDegree;
    const double vaduzLon = pointsOf(features, *vaduz).front().x / FixedPerDegree;

    const platform::DosFileSystem dos(prefix.path());
    for (const ScaleResult& scale : r.scales) {
        SCOPED_TRACE(scale.dosFolder.toStdString());
        const auto layout = mapwriting::layOutSheets(
            features.bounds, scale.kind == SheetKind::Street ? StreetScale : RegionScale);
        const std::vector<ReadSheet> sheets = readSheets(scale.folder);
        ASSERT_EQ(sheets.size(), layout.sheets.size());
        EXPECT_EQ(scale.sheets, int(sheets.size()));
        int vaduzDots = 0;
        for (size_t k = 0; k < sheets.size(); ++k) {
            const ReadSheet& s = sheets[k];
            const mapwriting::Sheet& meant =
                *std::find_if(layout.sheets.begin(), layout.sheets.end(),
                              [&s](const mapwriting::Sheet& m) { return m.name == s.name; });
            SCOPED_TRACE(s.name.toStdString());
            ASSERT_TRUE(s.corners.complete);
            // The edges are compared exactly, with no tolerance: the text in the corner file must
            // read back as the very number the layout used, or the navigator would place positions
            // slightly off.
            EXPECT_EQ(s.corners.edges.top, meant.edges.top);
            EXPECT_EQ(s.corners.edges.bottom, meant.edges.bottom);
            EXPECT_EQ(s.corners.edges.left, meant.edges.left);
            EXPECT_EQ(s.corners.edges.right, meant.edges.right);
            EXPECT_EQ(s.picture.size(), QSize(meant.width, meant.height));
            EXPECT_FALSE(s.corners.title.isEmpty());
            EXPECT_LE((scale.dosFolder + u'\\' + s.name + QStringLiteral(".des")).size(),
                      map::MapIndexPathLength);
            // The place's dot on its pixel, on every sheet that shows it.
            const auto at = mapwriting::sheetPixel(meant, vaduzLat, vaduzLon);
            // The bounds are tested before the pixel is read, since most positions may fall
            // outside a given sheet. int() cuts the fraction off, so a position at 120.7 belongs
            // to pixel 120.
            if (at.x >= 0 && at.y >= 0 && at.x < meant.width && at.y < meant.height) {
                ++vaduzDots;
                EXPECT_EQ(s.picture.pixel(int(at.x), int(at.y)), fillColour(FeatureKind::Place));
                EXPECT_EQ(s.corners.title, QStringLiteral("Vaduz"));
            }
        }
        // Without this, the dot and title checks above would pass when no sheet showed Vaduz at
        // all.
        EXPECT_GE(vaduzDots, 1);
        // Neighbours in a row overlap by a few hundred pixels.
        int overlapping = 0;
        for (const auto& a : layout.sheets)
            for (const auto& b : layout.sheets)
                if (a.row == b.row && b.column == a.column + 1) {
                    // The shared strip in degrees, as a fraction of the sheet's width in degrees,
                    // times its width in pixels. If a runs from 9.0 to 10.0 over 1000 pixels and b
                    // starts at 9.6, the overlap is 0.4 x 1000 = 400 pixels, which passes.
                    EXPECT_GT((a.edges.right - b.edges.left) / (a.edges.right - a.edges.left) * a.width, 300);
                    ++overlapping;
                }
        // The region sheets may need just one column for so small a country, so a pair of
        // neighbours is demanded of the street sheets alone.
        if (scale.kind == SheetKind::Street) {
            EXPECT_GT(overlapping, 0);
        }
    }

    // The navigator's map database indexes every street sheet, and a drive
    // north through Vaduz finds one sheet after another.
    const auto build = map::buildMapDatabase(dos, r.scales.front().dosFolder, QSize(640, 480));
    EXPECT_EQ(build.indexed, r.scales.front().sheets);
    EXPECT_TRUE(build.skipped.empty());
    QByteArray records = build.records;
    QBuffer database(&records);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    std::optional<map::MapIndexRecord> current;
    QStringList driven;
    // Steps of 0.0005 degrees are about 55 metres on the ground. The current sheet is kept while
    // the position lies strictly inside its edges, and the database is asked again once it has
    // left, so driven gets one entry for each change of sheet.
    for (double latitude = 47.06; latitude < 47.26; latitude += 0.0005) {
        const double longitude = 9.52;
        if (current) {
            const map::MapEdges e = current->signedEdges();
            if (e.bottom < latitude && latitude < e.top && e.left < longitude && longitude < e.right)
                continue;
        }
        // The last search may have left the buffer anywhere, so it is rewound to the first record.
        database.seek(0);
        current = map::findMapRecord(database, latitude, longitude);
        ASSERT_TRUE(current.has_value()) << latitude;
        driven << QString::fromLatin1(current->path).trimmed();
        // Well inside the new sheet: half the overlap from the edge it came in by.
        if (driven.size() > 1) {
            const map::MapEdges e = current->signedEdges();
            const auto size =
                map::bitmapSize(readAll(*dos.toHost(current->bitmapPath())).left(map::BmpHeaderBytes));
            ASSERT_TRUE(size.has_value());
            // The drive goes north, so a new sheet is entered from its bottom edge. With edges
            // 47.10 and 47.20 and a height of 1000 pixels, a position at 47.12 is 200 pixels in.
            // It must be at least about half the overlap, with 5 pixels of slack, or the navigator
            // would change sheets right at an edge.
            EXPECT_GT((latitude - e.bottom) / (e.top - e.bottom) * size->height(),
                      StreetScale.overlapPixels / 2 - 5);
        }
    }
    // With a single sheet the overlap check in the loop would never have run.
    EXPECT_GE(driven.size(), 2) << driven.join(u' ').toStdString();
}

TEST_F(MapSheets, PlacesAndRoadsLandOnTheirPixels)
{
    for (bool waysFirst : {false, true}) {
        SCOPED_TRACE(waysFirst ? "ways before nodes: sorted first" : "in order");
        QTemporaryDir out;
        SheetsOptions o = options(extract(osmXml(VillageNodes, VillageWays, waysFirst)));
        // Each pass has its own folder, because makeSheets refuses to write over sheets that are
        // already there unless force is set.
        o.out = prefix.filePath(waysFirst ? QStringLiteral("drive_c/B") : QStringLiteral("drive_c/A"));
        // A GeoBox is west, south, east, north. Giving it here lets the test compute the same
        // layout from the same box.
        o.region = mapwriting::GeoBox{9.48, 47.07, 9.53, 47.11};
        const SheetsResult r = makeSheets(o);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        for (const ScaleResult& scale : r.scales) {
            const auto layout = mapwriting::layOutSheets(
                *o.region, scale.kind == SheetKind::Street ? StreetScale : RegionScale);
            const std::vector<ReadSheet> sheets = readSheets(scale.folder);
            ASSERT_EQ(sheets.size(), layout.sheets.size());
            int placesSeen = 0, roadsSeen = 0;
            for (size_t k = 0; k < sheets.size(); ++k) {
                const auto& meant = layout.sheets[k];
                const QImage& picture = sheets[k].picture;
                const auto place = mapwriting::sheetPixel(meant, 47.1, 9.5);
                // This is node 3, the middle vertex of the primary road, so the drawn line has to
                // pass through this pixel whatever its width.
                const auto road = mapwriting::sheetPixel(meant, 47.085, 9.506);
                const QRectF inside(0, 0, meant.width, meant.height);
                if (inside.contains(place.x, place.y)) {
                    ++placesSeen;
                    EXPECT_EQ(picture.pixel(int(place.x), int(place.y)), fillColour(FeatureKind::Place));
                }
                if (inside.contains(road.x, road.y)) {
                    ++roadsSeen;
                    EXPECT_EQ(picture.pixel(int(road.x), int(road.y)), fillColour(FeatureKind::Primary));
                }
            }
            EXPECT_GE(placesSeen, 1);
            EXPECT_GE(roadsSeen, 1);
        }
    }
}

TEST_F(MapSheets, TheSeaIsBuiltFromTheCoastline)
{
    // A coast across the region in two ways (its eastern half first in the
    // file), land to its north; an island in the sea south of it; the
    // village's roads on the land.
    QList<XmlNode> nodes = VillageNodes;
    // Nodes 20 to 22 run from west to east along 47.07, and their outer ends lie well outside the
    // box below, so the coast crosses the whole region. Nodes 30 to 33 are the island's corners,
    // from the south-west one round by the south-east.
    nodes += {{20, 47.0700, 9.3500, {}}, {21, 47.0700, 9.5000, {}}, {22, 47.0700, 9.6500, {}},
              {30, 47.0550, 9.4950, {}}, {31, 47.0550, 9.5050, {}}, {32, 47.0600, 9.5050, {}},
              {33, 47.0600, 9.4950, {}}};
    QList<XmlWay> ways = VillageWays;
    const QList<std::pair<QString, QString>> coast = {{u"natural"_qs, u"coastline"_qs}};
    // The direction of the ways carries the meaning: land lies on the left. Ways 40 and 41 both
    // run east, so land is to the north, and way 42 goes round anticlockwise, so its inside is
    // land. Turning one round would swap land and sea.
    ways += {{40, {21, 22}, coast}, {41, {20, 21}, coast}, {42, {30, 31, 32, 33, 30}, coast}};
    SheetsOptions o = options(extract(osmXml(nodes, ways)));
    o.region = mapwriting::GeoBox{9.48, 47.04, 9.53, 47.11};
    const SheetsResult r = makeSheets(o);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const QRgb sea = fillColour(FeatureKind::Coastline);
    const struct {
        const char* what;
        double latitude, longitude;
        bool isSea;
    } spots[] = {
        {"the land north of the coast", 47.095, 9.520, false},
        {"the sea south of the coast", 47.065, 9.520, true},
        {"the sea far south", 47.045, 9.485, true},
        {"the island", 47.0575, 9.5000, false},
        {"the sea beside the island", 47.0575, 9.5100, true},
    };
    for (const ScaleResult& scale : r.scales) {
        SCOPED_TRACE(scale.dosFolder.toStdString());
        const auto layout =
            mapwriting::layOutSheets(*o.region, scale.kind == SheetKind::Street ? StreetScale : RegionScale);
        const std::vector<ReadSheet> sheets = readSheets(scale.folder);
        ASSERT_EQ(sheets.size(), layout.sheets.size());
        for (const auto& spot : spots) {
            SCOPED_TRACE(spot.what);
            int seen = 0;
            for (size_t k = 0; k < sheets.size(); ++k) {
                const auto at = mapwriting::sheetPixel(layout.sheets[k], spot.latitude, spot.longitude);
                if (!QRectF(QPointF(0, 0), sheets[k].picture.size()).contains(at.x, at.y))
                    continue;
                ++seen;
                // Land may be drawn in several colours, so a land spot is only required not to
                // have the sea's colour. Sheets overlap, so one spot can be checked on more than
                // one of them.
                EXPECT_EQ(sheets[k].picture.pixel(int(at.x), int(at.y)) == sea, spot.isSea)
                    << sheets[k].name.toStdString();
            }
            EXPECT_GE(seen, 1);
        }
    }
}

TEST_F(MapSheets, WithoutCoastlineTheSeaComesFromGshhgAndWithoutGmtThereIsNone)
{
    // A road behind the dunes of the Dutch coast, in an extract that has
    // no coastline: the North Sea lies west of it.
    const QList<XmlNode> nodes = {{1, 52.0700, 4.3000, {}}, {2, 52.0800, 4.3200, {}}};
    const QList<XmlWay> ways = {{10, {1, 2}, {{u"highway"_qs, u"primary"_qs}}}};
    const QString coast = extract(osmXml(nodes, ways));
    const QRgb sea = fillColour(FeatureKind::Coastline);
    const QByteArray path = qgetenv("PATH");
    for (const bool withGmt : {true, false}) {
        SCOPED_TRACE(withGmt ? "with gmt" : "without gmt");
        // The first pass keeps the machine's own PATH, so this test needs gmt installed there.
        if (!withGmt)
            qputenv("PATH", inputs.path().toLocal8Bit()); // a folder without gmt
        SheetsOptions o = options(coast);
        o.out = prefix.filePath(withGmt ? QStringLiteral("drive_c/G") : QStringLiteral("drive_c/N"));
        o.regional = false;
        o.region = mapwriting::GeoBox{4.18, 52.06, 4.34, 52.11};
        const SheetsResult r = makeSheets(o);
        // PATH is put back before the first assertion. An ASSERT that fails leaves the test at
        // once, and the tests after it in this process would otherwise run without their PATH.
        qputenv("PATH", path);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.notes.size(), withGmt ? 0 : 1) << r.notes.join(u' ').toStdString();
        if (!withGmt) {
            // value(0) gives an empty string when there are no notes, so a missing note fails here
            // instead of reading past the end.
            EXPECT_TRUE(r.notes.value(0).contains(QLatin1String("no sea"))) << r.notes.value(0).toStdString();
        }
        const auto layout = mapwriting::layOutSheets(*o.region, StreetScale);
        const std::vector<ReadSheet> sheets = readSheets(r.scales.front().folder);
        ASSERT_EQ(sheets.size(), layout.sheets.size());
        int seaSeen = 0, landSeen = 0;
        for (size_t k = 0; k < sheets.size(); ++k) {
            const QRectF inside(QPointF(0, 0), sheets[k].picture.size());
            const auto offshore = mapwriting::sheetPixel(layout.sheets[k], 52.10, 4.20);
            const auto inland = mapwriting::sheetPixel(layout.sheets[k], 52.07, 4.33);
            if (inside.contains(offshore.x, offshore.y)) {
                ++seaSeen;
                // The same offshore pixel must be sea with gmt and must not be without it, which
                // shows that the sea comes from there and not from the extract.
                EXPECT_EQ(sheets[k].picture.pixel(int(offshore.x), int(offshore.y)) == sea, withGmt);
            }
            if (inside.contains(inland.x, inland.y)) {
                ++landSeen;
                EXPECT_NE(sheets[k].picture.pixel(int(inland.x), int(inland.y)), sea);
            }
        }
        EXPECT_GE(seaSeen, 1);
        EXPECT_GE(landSeen, 1);
    }
}

TEST_F(MapSheets, ARegionAcross180DegreesIsSplitThere)
{
    const QList<XmlNode> nodes = {
        {1, -16.80, 179.95, {}}, {2, -16.79, 179.99, {}}, {3, -16.80, -179.99, {}}, {4, -16.79, -179.95, {}}};
    const QList<XmlWay> ways = {{10, {1, 2}, {{u"highway"_qs, u"primary"_qs}}},
                                {11, {3, 4}, {{u"highway"_qs, u"primary"_qs}}}};
    SheetsOptions o = options(extract(osmXml(nodes, ways)));
    o.regional = false;
    // West is greater than east, which marks a box that crosses 180 degrees: it is 0.12 degrees
    // wide, not nearly 360. Each of the two roads stays on its own side.
    o.region = mapwriting::GeoBox{179.94, -16.81, -179.94, -16.78};
    const SheetsResult r = makeSheets(o);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const std::vector<ReadSheet> sheets = readSheets(r.scales.front().folder);
    bool east = false, west = false;
    for (const ReadSheet& s : sheets) {
        ASSERT_TRUE(s.corners.complete);
        // A left edge below zero with a right edge above it would be a sheet stretching the long
        // way round the globe.
        EXPECT_FALSE(s.corners.edges.left < 0 && s.corners.edges.right > 0);
        // The cut must lie exactly on the meridian, written as 180 for the sheets west of it and
        // as -180 for those east of it, so that no strip is lost between them.
        east = east || s.corners.edges.right == 180;
        west = west || s.corners.edges.left == -180;
    }
    EXPECT_TRUE(east && west);
}

TEST_F(MapSheets, BadInputIsRefusedWithNothingWritten)
{
    const QByteArray pbf = readAll(Liechtenstein);
    QByteArray damaged = pbf;
    // Inverting 64 bytes in the middle keeps the length the same, so this case tests damaged
    // content and the cut-off case tests length. Writing to damaged leaves pbf as it was, since
    // QByteArray copies its data on the first change.
    for (qsizetype k = pbf.size() / 2; k < pbf.size() / 2 + 64; ++k)
        damaged[k] = char(~damaged[k]);
    const QList<XmlNode> placeOnly = {VillageNodes.front()};
    const struct {
        const char* what;
        QString extract;
        std::optional<mapwriting::GeoBox> region;
        const char* says;
    } cases[] = {
        {"a cut-off extract",
         extract(pbf.left(pbf.size() / 2), QStringLiteral("cut.osm.pbf")),
         {},
         "cut off"},
        {"a damaged extract", extract(damaged, QStringLiteral("damaged.osm.pbf")), {}, "damaged"},
        {"not an extract", extract("hello\n", QStringLiteral("hello.osm.pbf")), {}, "cannot read"},
        {"no such file", inputs.filePath(QStringLiteral("missing.osm.pbf")), {}, "no such file"},
        {"an empty extract", extract(osmXml({}, {}), QStringLiteral("empty.osm")), {}, "empty extract"},
        {"a box outside the extract", Liechtenstein, mapwriting::GeoBox{5, 52, 6, 53}, "outside the extract"},
        {"an extract with no roads",
         extract(osmXml(placeOnly, {}), QStringLiteral("noroads.osm")),
         {},
         "no roads"},
        {"a box beyond 85 degrees", Liechtenstein, mapwriting::GeoBox{9, 84, 10, 86}, "85 degrees"},
    };
    // The last box is both outside Liechtenstein and beyond 85 degrees. The message expected for
    // it shows that the limit on latitude is the one reported.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SheetsOptions o = options(c.extract);
        o.region = c.region;
        const SheetsResult r = makeSheets(o);
        EXPECT_TRUE(r.error.contains(QLatin1String(c.says))) << r.error.toStdString();
        EXPECT_TRUE(filesUnder(prefix.path()).isEmpty())
            << filesUnder(prefix.path()).join(u' ').toStdString();
    }

    // A path longer than the map database keeps.
    SheetsOptions longPath = options(Liechtenstein);
    // Counted as a DOS path, C:\KAARTEN\LIECHTENSTEIN-2013\STRAAT\S0000.des has 46 characters,
    // where the same sheet under LI has 30.
    longPath.out = prefix.filePath(QStringLiteral("drive_c/KAARTEN/LIECHTENSTEIN-2013"));
    EXPECT_TRUE(makeSheets(longPath).error.contains(QLatin1String("36 characters")));
    EXPECT_TRUE(filesUnder(prefix.path()).isEmpty());
}

TEST_F(MapSheets, SheetsThereAreReplacedOnlyWithForceAndAFullDiskLeavesWholeSheets)
{
    SheetsOptions o = options(Liechtenstein);
    o.regional = false;
    ASSERT_TRUE(makeSheets(o).error.isEmpty());
    const QStringList written = filesUnder(prefix.path());
    const QByteArray before = readAll(prefix.filePath(QStringLiteral("drive_c/KAARTEN/LI/STRAAT/S0000.bmp")));
    const SheetsResult again = makeSheets(o);
    EXPECT_TRUE(again.error.contains(QLatin1String("--force"))) << again.error.toStdString();
    EXPECT_EQ(filesUnder(prefix.path()), written);
    o.force = true;
    EXPECT_TRUE(makeSheets(o).error.isEmpty());
    // Drawing the same region again must give the same bytes, so the picture may not depend on the
    // run.
    EXPECT_EQ(readAll(prefix.filePath(QStringLiteral("drive_c/KAARTEN/LI/STRAAT/S0000.bmp"))), before);

    // A forced run of a smaller region takes away the earlier run's other
    // sheets, and only them: not a file of the user's, not a link named
    // like a sheet, not the file it points to.
    const QString street = prefix.filePath(QStringLiteral("drive_c/KAARTEN/LI/STRAAT"));
    write(street + QStringLiteral("/notes.txt"), "mine");
    write(inputs.filePath(QStringLiteral("elsewhere.bmp")), "mine");
    ASSERT_TRUE(
        QFile::link(inputs.filePath(QStringLiteral("elsewhere.bmp")), street + QStringLiteral("/S0909.bmp")));
    o.region = mapwriting::GeoBox{9.50, 47.12, 9.54, 47.15};
    const auto smaller = mapwriting::layOutSheets(*o.region, StreetScale);
    const SheetsResult forced = makeSheets(o);
    ASSERT_TRUE(forced.error.isEmpty()) << forced.error.toStdString();
    QStringList expected{QStringLiteral("S0909.bmp"), QStringLiteral("notes.txt")};
    for (const auto& sheet : smaller.sheets)
        expected << sheet.name + QStringLiteral(".bmp") << sheet.name + QStringLiteral(".des");
    // Both lists have to be in the same order: capitals come before small letters, so notes.txt
    // follows the sheets.
    expected.sort();
    EXPECT_EQ(QDir(street).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name), expected);
    // Each sheet is two files, so half the files written is the number of sheets. Had the first
    // run left 40 files and the smaller region needed 6 sheets, 20 - 6 = 14 would be removed. This
    // counts on the smaller run reusing names of the earlier one.
    EXPECT_EQ(forced.scales.front().removed, written.size() / 2 - int(smaller.sheets.size()));
    EXPECT_GT(forced.scales.front().removed, 0);
    EXPECT_EQ(readAll(inputs.filePath(QStringLiteral("elsewhere.bmp"))), "mine");

    SheetsOptions full = options(Liechtenstein);
    full.out = prefix.filePath(QStringLiteral("drive_c/KAARTEN/FULL"));
    full.jobs = 1;
    SheetsResult r;
    {
        // The inner block ends the limit's life right after the one makeSheets call, before the
        // results are read back.
        const FileSizeLimit limit(300000);
        r = makeSheets(full);
    }
    EXPECT_TRUE(r.error.contains(QLatin1String("cannot write"))) << r.error.toStdString();
    // What was written before the disk filled is whole; nothing else is there.
    for (const QString& folder : {StreetFolder, RegionFolder}) {
        const QString path = full.out + u'/' + folder;
        const QStringList files = QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& f : files)
            EXPECT_TRUE(f.endsWith(QLatin1String(".bmp")) || f.endsWith(QLatin1String(".des")))
                << f.toStdString();
        for (const ReadSheet& s : readSheets(path))
            EXPECT_TRUE(s.corners.complete) << s.name.toStdString();
        // readSheets starts from the .des files, so it notices one without a bitmap but not a
        // bitmap without its .des. Equal counts cover that other half. A folder that was never
        // made lists as empty and passes.
        EXPECT_EQ(files.filter(QStringLiteral(".bmp")).size(), files.filter(QStringLiteral(".des")).size());
    }
}
