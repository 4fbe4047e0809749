// trakon-mapimport on georeferenced rasters: sources in a national grid
// (UTM), in Web Mercator and as a z/x/y tile cache, made here with GDAL
// from pictures with dark round marks at known source pixels. After the
// import, each mark's position by GDAL's own transform of the source is
// placed by the navigator's GeoToPixel with the written corner file, and
// the mark must be found in the written bitmap (decoded by the navigator's
// decoder) within a pixel of there. Then the real Debian GeoTIFFs, and the
// refusals, each of which writes nothing.

#include "tools/trakon-mapimport/RasterImport.h"
#include "tools/trakon-mapimport/MapImport.h"
#include "tools/trakon-mapimport/TileCache.h"

#include "navigator/map/BmpDecoder.h"
#include "navigator/map/CornerFile.h"
#include "navigator/map/GeoToPixel.h"
#include "navigator/map/MapDatabase.h"
#include "platform/files/DosFileSystem.h"

#include "QtPrinters.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cpl_string.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <sys/stat.h>

#include <cmath>

using namespace mapimport;

namespace {

// The path is joined to a macro at compile time, so TRAKON_BIN_DIR must be a string literal. The
// tests that use it start the built program itself, so they cover its option parsing and exit
// status as well as the import.
const QString Tool = QStringLiteral(TRAKON_BIN_DIR "/src/trakon-mapimport");
const QString RasterData = QStringLiteral(TRAKON_TEST_DATA "/raster/");

// expectMarksWhereGdalPutsThem weighs pixels as Background minus grey, so pictures to be checked
// by it must be drawn with this ground. A lone mark takes its centre from 230 down to about 30.
// The thresholds there are fractions of MarkDepth: above 100 counts as dark, below 10 as light.
constexpr int Background = 230;
constexpr int MarkDepth = 200;
// At this width a mark is darker than half its depth to about 1.8 pixels from its centre, some 10
// pixels in area, and fades below a twentieth at about 3.7 pixels. The limits of 30 dark and 150
// light pixels in the search rest on that, so a wider mark needs other limits.
constexpr double MarkSigma = 1.5; // pixels of the source
// Metres in Web Mercator from the origin to the border of the tile grid. The grid is twice this
// along each axis, which the tile cache test divides by the pixels of its zoom level.
constexpr double HalfWorld = 20037508.342789244;

// A file that cannot be opened gives the same empty array as an empty one, so callers find a
// missing file through the decoder's fault or a failed comparison.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A light grey picture with a dark round mark centred on each point
// (source pixel coordinates from the top-left border).
QImage markedPicture(QSize size, const std::vector<QPointF>& marks)
{
    QImage picture(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            double darkness = 0;
            for (const QPointF& m : marks) {
                // Pixel x covers x to x + 1, so its centre is at x + 0.5. The same convention is
                // used when the mark is measured in the written bitmap; leaving the half out on
                // one side would shift each comparison by half a pixel.
                const double dx = x + 0.5 - m.x(), dy = y + 0.5 - m.y();
                darkness += MarkDepth * std::exp(-(dx * dx + dy * dy) / (2 * MarkSigma * MarkSigma));
            }
            // Marks that overlap add their darkness and could pass 230, so the value is held at 0
            // before it becomes a grey.
            const int v = std::max(0, int(std::lround(Background - darkness)));
            picture.setPixel(x, y, qRgb(v, v, v));
        }
    return picture;
}

// Marks near the four corners and in the middle of a source.
std::vector<QPointF> cornersAndMiddle(QSize size, double inset)
{
    // An inset of 0 gives the outer corners of the picture, not the centres of its corner pixels.
    // The .map test uses these as its calibration points.
    const double w = size.width(), h = size.height();
    return {{inset, inset}, {w - inset, inset}, {inset, h - inset}, {w - inset, h - inset}, {w / 2, h / 2}};
}

QString wktOf(int epsg)
{
    OGRSpatialReferenceH crs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(crs, epsg);
    char* wkt = nullptr;
    OSRExportToWkt(crs, &wkt);
    const QString text = QString::fromUtf8(wkt);
    // OSRExportToWkt allocates the text and leaves it to the caller, so it is released with GDAL's
    // own CPLFree, after the copy into the QString.
    CPLFree(wkt);
    OSRDestroySpatialReference(crs);
    return text;
}

// A point from one system to another by GDAL (x east or longitude first).
QPointF transformed(int fromEpsg, int toEpsg, QPointF point)
{
    OGRSpatialReferenceH from = OSRNewSpatialReference(nullptr), to = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(from, fromEpsg);
    OSRImportFromEPSG(to, toEpsg);
    // EPSG 4326 is defined latitude first, and GDAL keeps to that order unless told otherwise.
    // With the traditional order on both systems x is longitude or easting throughout; without it
    // the positions from geoOf would come back with latitude and longitude exchanged.
    OSRSetAxisMappingStrategy(from, OAMS_TRADITIONAL_GIS_ORDER);
    OSRSetAxisMappingStrategy(to, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH t = OCTNewCoordinateTransformation(from, to);
    double x = point.x(), y = point.y();
    // The arrays are transformed in place, so x and y hold the target system's values afterwards.
    OCTTransform(t, 1, &x, &y, nullptr);
    OCTDestroyCoordinateTransformation(t);
    OSRDestroySpatialReference(from);
    OSRDestroySpatialReference(to);
    return {x, y};
}

// GDAL's position (longitude, latitude on WGS 84) of a point of a system.
QPointF geoOf(int epsg, QPointF projected)
{
    return transformed(epsg, 4326, projected);
}

// Applies GDAL's six-number geotransform, which gives the top-left border of the picture and the
// step for each pixel. With {425000, 500, 0, 5850000, 0, -500} the pixel point (30, 30) goes to
// 425000 + 15000 = 440000 east and 5850000 - 15000 = 5835000 north. Whole numbers are pixel
// corners; a centre needs the half added.
QPointF projectedOf(const double gt[6], QPointF pixel)
{
    return {gt[0] + gt[1] * pixel.x() + gt[2] * pixel.y(), gt[3] + gt[4] * pixel.x() + gt[5] * pixel.y()};
}

// The picture as a GeoTIFF in a system, made by GDAL.
void writeGeoTiff(const QString& path, const QImage& picture, int epsg, const double gt[6])
{
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), path.toUtf8().constData(), picture.width(),
                                 picture.height(), 3, GDT_Byte, nullptr);
    ASSERT_NE(ds, nullptr);
    double transform[6];
    std::copy(gt, gt + 6, transform);
    GDALSetGeoTransform(ds, transform);
    GDALSetProjection(ds, wktOf(epsg).toUtf8().constData());
    int bands[3] = {1, 2, 3};
    // The last three numbers describe the layout in memory: 3 bytes from pixel to pixel,
    // bytesPerLine from row to row and 1 byte from band to band. The picture must therefore be
    // Format_RGB888, as markedPicture makes it. QImage pads its rows to 4 bytes, so the row step
    // cannot be taken as three times the width.
    ASSERT_EQ(GDALDatasetRasterIO(ds, GF_Write, 0, 0, picture.width(), picture.height(),
                                  const_cast<uchar*>(picture.constBits()), picture.width(), picture.height(),
                                  GDT_Byte, 3, bands, 3, picture.bytesPerLine(), 1),
              CE_None);
    // Closing writes out what GDAL still holds, so the file is complete for the importer after
    // this call.
    GDALClose(ds);
}

// The picture as a PNG with its world file (.pgw) and .prj beside it.
void writePngWithWorldFile(const QString& base, const QImage& picture, int epsg, const double gt[6])
{
    ASSERT_TRUE(picture.save(base + QStringLiteral(".png"), "PNG"));
    QFile world(base + QStringLiteral(".pgw"));
    ASSERT_TRUE(world.open(QIODevice::WriteOnly));
    // A world file gives the top-left pixel's centre.
    const QPointF centre = projectedOf(gt, {0.5, 0.5});
    // The file's order differs from the geotransform's: x step, the two rotation terms, y step,
    // then the position. For an origin of 550000, 6900000 and pixels of 500 m the last two lines
    // are 550250 and 6899750, half a pixel in from the corner. Writing the origin itself would
    // move the map by that half pixel.
    world.write(QStringLiteral("%1\n%2\n%3\n%4\n%5\n%6\n")
                    .arg(gt[1], 0, 'f', 10)
                    .arg(gt[4], 0, 'f', 10)
                    .arg(gt[2], 0, 'f', 10)
                    .arg(gt[5], 0, 'f', 10)
                    .arg(centre.x(), 0, 'f', 10)
                    .arg(centre.y(), 0, 'f', 10)
                    .toLatin1());
    QFile prj(base + QStringLiteral(".prj"));
    ASSERT_TRUE(prj.open(QIODevice::WriteOnly));
    prj.write(wktOf(epsg).toUtf8());
}

// Each mark, at its position by GDAL, placed by GeoToPixel with the
// written corner file, lies within a pixel of the mark's centre in the
// written bitmap.
void expectMarksWhereGdalPutsThem(const WrittenMap& written, const std::vector<QPointF>& positions)
{
    // This checks the written files and not the importer's own figures: bitmap and corner file are
    // read back from the disk by the navigator's code. An empty list of positions still checks
    // that the bitmap decodes and the corner file is complete.
    const map::DecodedBitmap decoded = map::decodeBmp(readAll(written.bitmapPath));
    ASSERT_FALSE(decoded.fault);
    const QImage& picture = decoded.picture;
    const map::CornerReading corners =
        map::readCornerFile(readAll(written.cornerPath), picture.width(), picture.height());
    ASSERT_TRUE(corners.complete);
    map::MapState state;
    state.MapTop = corners.edges.top;
    state.MapBottom = corners.edges.bottom;
    state.MapLeft = corners.edges.left;
    state.MapRight = corners.edges.right;
    state.MapWidth = picture.width();
    state.MapHeight = picture.height();
    state.MapCalibrated = true;
    for (const QPointF& geo : positions) {
        SCOPED_TRACE(
            QStringLiteral("at %1, %2").arg(geo.y(), 0, 'f', 6).arg(geo.x(), 0, 'f', 6).toStdString());
        // A position carries longitude in x and latitude in y, so the two are exchanged here. The
        // values stay signed and the letters follow the sign, with 0 counted as N and E.
        const map::GeoPlacement placed = map::geoToPixel(
            {geo.y(), geo.x(), geo.y() < 0 ? u'S' : u'N', geo.x() < 0 ? u'W' : u'E'}, state, {});
        ASSERT_EQ(placed.outcome, map::GeoPlacement::Outcome::InRange);
        // The bitmap point's row counts from 1.
        const double px = placed.marker.x, py = placed.marker.y - 1;
        double sum = 0, sx = 0, sy = 0;
        int dark = 0, light = 0;
        // Seven pixels each way from the placed one give a square of 15 by 15, or 225 pixels. Near
        // the border of the bitmap fewer are looked at, and as more than 150 must be light, a mark
        // needs most of its square on the map.
        constexpr int Window = 7;
        for (int y = int(py) - Window; y <= int(py) + Window; ++y)
            for (int x = int(px) - Window; x <= int(px) + Window; ++x) {
                if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
                    continue;
                // The weight is how much darker the pixel is than the ground. Pixels lighter than
                // the ground count as 0, so they cannot pull the centre of the mark away from it.
                const double w = std::max(0, Background - qGray(picture.pixel(x, y)));
                dark += w > MarkDepth / 2;
                light += w < MarkDepth / 20;
                sum += w;
                sx += w * (x + 0.5);
                sy += w * (y + 0.5);
            }
        // A round mark on the light ground: a few dark pixels, the rest light.
        ASSERT_TRUE(dark > 0 && dark < 30 && light > 150)
            << "no mark near the placed pixel " << px << ", " << py << ": " << dark << " dark, " << light
            << " light";
        // The weighted mean of the pixel centres is the mark's centre to a fraction of a pixel. An
        // offset of 0.6 across and 0.7 down is 0.92 and passes; 0.8 and 0.7 is 1.06 and fails. The
        // division is defined because the check above demands a dark pixel, which makes the sum
        // more than 0.
        EXPECT_LT(std::hypot(sx / sum - px, sy / sum - py), 1.0)
            << "placed at " << px << ", " << py << "; the mark is at " << sx / sum << ", " << sy / sum;
    }
}

class RasterImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The drivers must be registered before the helpers ask for one by name, and before a
        // source is opened within this process.
        GDALAllRegister();
        ASSERT_TRUE(dir.isValid());
    }

    // Writes into the same temporary folder in which most tests make their sources. Unless
    // overwrite is set, a test that imports more than once needs a different name for each map.
    RasterImportResult import(const QString& source, const QString& name, bool overwrite = false) const
    {
        RasterImportOptions options;
        options.source = source;
        options.folder = dir.path();
        options.name = name;
        options.overwrite = overwrite;
        return importRaster(options);
    }
    // The bitmaps and corner files in the folder.
    QStringList maps() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("*.bmp"), QStringLiteral("*.des")}, QDir::Files);
    }

    QTemporaryDir dir;
};

TEST_F(RasterImport, AProjectedSourceIsPlacedByTheCornerFileWhereGdalPutsIt)
{
    // 300 x 240 pixels of 500 m: 150 km by 120 km in UTM zone 31 (central
    // meridian 3 E) as a GeoTIFF, and in Web Mercator as a PNG with its
    // world file and .prj. A corner file fitted to such a map's corners
    // would be off by pixels in its middle; the warp makes it exact.
    struct Row {
        int epsg;
        double originX, originY;
        bool geoTiff;
        const char* why;
    };
    const Row rows[] = {
        {32631, 425000, 5850000, true, "UTM zone 31 North as a GeoTIFF"},
        {3857, 550000, 6900000, false, "Web Mercator as a PNG with a world file and .prj"},
    };
    const QSize size(300, 240);
    const std::vector<QPointF> marks = cornersAndMiddle(size, 30);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // North-up: no rotation terms, and a negative y step because rows run southward while
        // northings grow northward.
        const double gt[6] = {row.originX, 500, 0, row.originY, 0, -500};
        const QString base = dir.filePath(QStringLiteral("src%1").arg(row.epsg));
        const QImage picture = markedPicture(size, marks);
        if (row.geoTiff)
            writeGeoTiff(base + QStringLiteral(".tif"), picture, row.epsg, gt);
        else
            writePngWithWorldFile(base, picture, row.epsg, gt);
        const RasterImportResult r =
            import(base + (row.geoTiff ? QStringLiteral(".tif") : QStringLiteral(".png")),
                   QStringLiteral("MAP%1").arg(row.epsg));
        ASSERT_EQ(r.error, QString());
        ASSERT_EQ(r.maps.size(), 1u);
        EXPECT_LT(r.maps[0].largestDistance, 0.01);
        std::vector<QPointF> positions;
        // The expected positions come from the source's geotransform and GDAL's transform alone,
        // so they do not depend on anything the importer reports.
        for (const QPointF& m : marks)
            positions.push_back(geoOf(row.epsg, projectedOf(gt, m)));
        expectMarksWhereGdalPutsThem(r.maps[0], positions);
    }
}

TEST_F(RasterImport, ATileCacheIsPlacedWhereGdalPutsItAndItsFolderNameIsTakenAsWritten)
{
    // Three by three tiles of zoom 10 around Amersfoort, in a folder whose
    // name holds what a file address or the tile driver would read otherwise.
    constexpr int Zoom = 10, FirstColumn = 526, FirstRow = 336, Tiles = 3, Side = 256;
    const QString cache = dir.filePath(QStringLiteral("my tiles ${x} & <co> %41"));
    // At zoom 10 the world is 1024 tiles or 262144 pixels wide, which makes a pixel about 152.87
    // m. Column 526 lies 14 tiles right of the middle column 512, so the mosaic's left border is
    // about 547.9 km east; row 336 lies 176 tiles above the middle, about 6887.9 km north.
    const double metres = 2 * HalfWorld / (Side << Zoom);
    const double gt[6] = {-HalfWorld + FirstColumn * Side * metres, metres, 0,
                          HalfWorld - FirstRow * Side * metres,     0,      -metres};
    const QSize size(Tiles * Side, Tiles * Side);
    const std::vector<QPointF> marks = cornersAndMiddle(size, 60);
    const QImage mosaic = markedPicture(size, marks);
    for (int c = 0; c < Tiles; ++c)
        for (int t = 0; t < Tiles; ++t) {
            // The folder is the column and the file the row, as z/x/y asks. The %41 in the cache's
            // name survives the chained calls because each arg replaces the lowest-numbered
            // marker, and 2 and 3 come before 41. A name holding %1 or %2 would be filled in here
            // and the tiles would land elsewhere.
            const QString folder = QStringLiteral("%1/%2/%3").arg(cache).arg(Zoom).arg(FirstColumn + c);
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(mosaic.copy(c * Side, t * Side, Side, Side)
                            .save(QStringLiteral("%1/%2.png").arg(folder).arg(FirstRow + t), "PNG"));
        }
    // The box: within the mosaic, a little inside its outer marks' margin.
    const QPointF northWest = geoOf(3857, projectedOf(gt, {40, 40}));
    const QPointF southEast = geoOf(3857, projectedOf(gt, {size.width() - 40.0, size.height() - 40.0}));
    const GeoBounds box{northWest.x(), southEast.y(), southEast.x(), northWest.y()};
    auto described = describeTileCache(cache, Zoom, box);
    // The variant holds either the cache or the text of a refusal. Reading the text in the message
    // is sound because gtest evaluates what is streamed only when the assertion fails; on success
    // that std::get would throw.
    ASSERT_TRUE(std::holds_alternative<TileCache>(described)) << std::get<QString>(described).toStdString();
    EXPECT_EQ(std::get<TileCache>(described).tilesThere, Tiles * Tiles);

    RasterImportOptions options;
    options.source = std::get<TileCache>(described).description;
    // Tells the importer that source holds GDAL's description of the tiles and is not the path of
    // a file.
    options.sourceIsDescription = true;
    options.folder = dir.path();
    options.name = QStringLiteral("TILES");
    options.bbox = box;
    const RasterImportResult r = importRaster(options);
    ASSERT_EQ(r.error, QString());
    ASSERT_EQ(r.maps.size(), 1u);
    std::vector<QPointF> positions;
    for (const QPointF& m : marks)
        positions.push_back(geoOf(3857, projectedOf(gt, m)));
    expectMarksWhereGdalPutsThem(r.maps[0], positions);

    // The tool from the command line: the same map, in one command.
    QProcess p;
    // QProcess hands over each argument as it stands, with no shell between, so the spaces, the
    // dollar sign and the ampersand of the folder name reach the tool. No name is given: the file
    // looked for below is the folder's name followed by Z and the zoom.
    p.start(Tool, {QStringLiteral("--tiles"), cache, QStringLiteral("--zoom"), QString::number(Zoom),
                   QStringLiteral("--bbox"),
                   QStringLiteral("%1,%2,%3,%4")
                       .arg(box.west, 0, 'f', 6)
                       .arg(box.south, 0, 'f', 6)
                       .arg(box.east, 0, 'f', 6)
                       .arg(box.north, 0, 'f', 6),
                   QStringLiteral("--out"), dir.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("largest distance 0.000 pixels"))) << output.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("my tiles ${x} & <co> %41Z10.des"))));
}

TEST_F(RasterImport, TheRealGeoTiffsComeOutWithTheirHemispheresAndColours)
{
    struct Row {
        const char* file;
        QSize size;
        int bits;
        // In the order top, bottom, left, right, in signed degrees with south and west negative.
        map::MapEdges near; // within a pixel
        const char* why;
    };
    const Row rows[] = {
        {"L7_ETMs.tif",
         {346, 350},
         24,
         {-7.9503, -8.0403, -34.9162, -34.8265},
         "a Landsat scene in UTM 25 South: southern and western hemispheres"},
        {"elev.tif",
         {95, 90},
         8,
         {50.191667, 49.441667, 5.741667, 6.533333},
         "an elevation grid in latitude/longitude on the grid already: its own cells, as grey"},
        {"geomatrix.tif",
         {14, 14},
         8,
         {10.1202, 10.1195, -104.8472, -104.8465},
         "a rotated geotransform, warped like any other"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // The rows share the name M in one folder, so each import after the first has to replace
        // the map before it.
        const RasterImportResult r = import(RasterData + QLatin1String(row.file), QStringLiteral("M"), true);
        ASSERT_EQ(r.error, QString());
        ASSERT_EQ(r.maps.size(), 1u);
        const WrittenMap& m = r.maps[0];
        EXPECT_EQ(m.size, row.size);
        EXPECT_EQ(m.bitsPerPixel, row.bits);
        // The tolerance is the map's own pixel size in degrees. For the elevation grid that is
        // 0.75 degrees over 90 rows, or 0.00833.
        const double dLat = (m.edges.top - m.edges.bottom) / m.size.height();
        const double dLon = (m.edges.right - m.edges.left) / m.size.width();
        EXPECT_NEAR(m.edges.top, row.near.top, dLat);
        EXPECT_NEAR(m.edges.bottom, row.near.bottom, dLat);
        EXPECT_NEAR(m.edges.left, row.near.left, dLon);
        EXPECT_NEAR(m.edges.right, row.near.right, dLon);
        EXPECT_LT(m.largestDistance, 0.01);
        // The corner file's letters: one hemisphere an axis.
        const map::CornerReading corners =
            map::readCornerFile(readAll(m.cornerPath), m.size.width(), m.size.height());
        EXPECT_EQ(corners.topLetter, row.near.top < 0 ? u'S' : u'N');
        EXPECT_EQ(corners.leftLetter, row.near.left < 0 ? u'W' : u'E');
    }
}

TEST_F(RasterImport, TheElevationGridIsShownAsGreyFromItsLowestToItsHighestCell)
{
    const RasterImportResult r = import(RasterData + QStringLiteral("elev.tif"), QStringLiteral("ELEV"));
    ASSERT_EQ(r.error, QString());
    ASSERT_EQ(r.notes.size(), 1);
    EXPECT_TRUE(r.notes[0].contains(QStringLiteral("from 141 (black) to 547 (white)")))
        << r.notes[0].toStdString();
    // The grid's own cells (it lies on the corner file's grid): a cell of
    // no data is white, the others grey in proportion to their height.
    GDALDatasetH ds = GDALOpen((RasterData + QStringLiteral("elev.tif")).toUtf8().constData(), GA_ReadOnly);
    ASSERT_NE(ds, nullptr);
    std::vector<qint16> heights(95 * 90);
    ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, 95, 90, heights.data(), 95, 90, GDT_Int16,
                           0, 0),
              CE_None);
    GDALClose(ds);
    const map::DecodedBitmap decoded = map::decodeBmp(readAll(r.maps[0].bitmapPath));
    ASSERT_FALSE(decoded.fault);
    int checked = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 95; ++x) {
            const int h = heights[std::size_t(y) * 95 + x];
            // The lowest height 141 becomes 0 and the highest 547 becomes 255; 344 lies halfway
            // and gives 127.5, rounded to 128. A difference of 1 is allowed for rounding. The
            // cells can be compared one to one because the import keeps the grid's 95 by 90 cells.
            const int expected = h == -32768 ? 255 : int(std::lround((h - 141) * 255.0 / (547 - 141)));
            ASSERT_NEAR(qGray(decoded.picture.pixel(x, y)), expected, 1) << x << ", " << y;
            ++checked;
        }
    EXPECT_EQ(checked, 95 * 90);
}

} // namespace

namespace {

// A small UTM source for the refusals: 40 x 30 pixels of 10 m.
void writeSmallSource(const QString& base, const char* suffix = ".tif")
{
    const double gt[6] = {500000, 10, 0, 5800000, 0, -10};
    // The base comes without a suffix, which is added here. Anything but .tif takes the PNG route,
    // which also leaves a .pgw and a .prj beside the picture; the refusals below remove or replace
    // that .prj.
    if (QLatin1String(suffix) == QLatin1String(".tif"))
        writeGeoTiff(base + QLatin1String(suffix), markedPicture({40, 30}, {}), 32631, gt);
    else
        writePngWithWorldFile(base, markedPicture({40, 30}, {}), 32631, gt);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // Opening for writing empties a file that exists, so this also replaces a .prj that
    // writeSmallSource has just made.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An exit code of -1 stands for a run that did not end normally, so a crash cannot be taken for
// the 0, 1 or 2 a test expects.
struct Outcome {
    int exitCode = -1;
    QString output;
};

Outcome runTool(const QStringList& args,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    // Refusals go to the error stream and results may go to the other, so the two are joined and a
    // test can search one text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Tool, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

} // namespace

TEST_F(RasterImport, BadSourcesAreRefusedByNameAndNothingIsWritten)
{
    const QString src = dir.filePath(QStringLiteral("src"));
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(src));
    ASSERT_TRUE(QDir().mkpath(out));
    struct Row {
        const char* file; // in src, or an absolute path
        // Makes the bad source at the path it is given. The PNG rows cut the four characters of
        // the suffix off first, because writeSmallSource and the side files start from the bare
        // name.
        std::function<void(const QString& path)> make;
        const char* message; // a part of the refusal
        const char* why;
    };
    const Row rows[] = {
        {"plain.png",
         [](const QString& p) {
             ASSERT_TRUE(markedPicture({40, 30}, {}).save(p, "PNG"));
         },
         "has no georeference", "a picture without a world file"},
        {"metres.png",
         [](const QString& p) {
             writeSmallSource(p.chopped(4), ".png");
             QFile::remove(p.chopped(4) + QStringLiteral(".prj"));
         },
         "has no coordinate system", "a world file in metres without its .prj"},
        {"local.png",
         [](const QString& p) {
             writeSmallSource(p.chopped(4), ".png");
             writeBytes(p.chopped(4) + QStringLiteral(".prj"), "LOCAL_CS[\"site grid\",UNIT[\"metre\",1]]");
         },
         "\"site grid\" cannot be transformed to WGS 84", "a coordinate system of its own"},
        {"garbled.png",
         [](const QString& p) {
             writeSmallSource(p.chopped(4), ".png");
             writeBytes(p.chopped(4) + QStringLiteral(".prj"), "PROJCS[\"half a");
         },
         "garbled.prj names no coordinate system GDAL knows", "an unknown coordinate system"},
        {"cut.tif",
         [](const QString& p) {
             writeBytes(p, readAll(RasterData + QStringLiteral("L7_ETMs.tif")).left(300000));
         },
         "cannot read the source", "a GeoTIFF cut off halfway"},
        {"empty.tif", [](const QString& p) { writeBytes(p, {}); }, "is empty (0 bytes)", "a 0-byte file"},
        {"words.tif", [](const QString& p) { writeBytes(p, "no picture at all\n"); },
         "is not a raster GDAL reads", "a text file"},
        {"huge.tif",
         [](const QString& p) {
             // Lets the GeoTIFF leave out blocks that were never written. Without it this raster
             // would take 10,000,000,000 bytes on the disk.
             char** options = CSLAddString(nullptr, "SPARSE_OK=YES");
             GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), p.toUtf8().constData(), 100000,
                                          100000, 1, GDT_Byte, options);
             CSLDestroy(options);
             ASSERT_NE(ds, nullptr);
             double gt[6] = {400000, 1, 0, 5900000, 0, -1};
             GDALSetGeoTransform(ds, gt);
             GDALSetProjection(ds, wktOf(32631).toUtf8().constData());
             GDALClose(ds);
         },
         "is 100000 x 100000 pixels", "a raster of 100000 x 100000 pixels: refused with its size"},
        {"speck.tif",
         [](const QString& p) {
             // Four pixels of 2 m make 8 m. A step of 1/6000 degree is about 18.5 m northward and
             // some 11 m eastward at this latitude, so no whole step fits in either direction.
             const double gt[6] = {500003, 2, 0, 5800003, 0, -2};
             writeGeoTiff(p, markedPicture({4, 4}, {}), 32631, gt);
         },
         "covers no whole box", "8 m a side: less than a step of the corner file's grid"},
        {"fifo.tif", [](const QString& p) { ASSERT_EQ(mkfifo(p.toUtf8().constData(), 0600), 0); },
         "is not a regular file", "a FIFO (reading it would wait for ever)"},
        {"/dev/zero", [](const QString&) {}, "is not a regular file", "a device"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const QString path =
            row.file[0] == '/' ? QString::fromLatin1(row.file) : QDir(src).filePath(QLatin1String(row.file));
        row.make(path);
        RasterImportOptions options;
        options.source = path;
        options.folder = out;
        options.name = QStringLiteral("M");
        const RasterImportResult r = importRaster(options);
        EXPECT_TRUE(r.error.contains(QLatin1String(row.message))) << r.error.toStdString();
        // Hidden and System make the listing include dot files and special files too, so a
        // temporary file left behind by a refused import would be seen.
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    }

    // The tool says so on its error stream, with exit status 1.
    const Outcome o =
        runTool({QDir(src).filePath(QStringLiteral("empty.tif")), QStringLiteral("--out"), out});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_TRUE(o.output.contains(QStringLiteral("is empty (0 bytes)"))) << o.output.toStdString();
}

TEST_F(RasterImport, AMapThatIsThereIsKeptUnlessForcedAndABoxOffTheSourceIsRefused)
{
    writeSmallSource(dir.filePath(QStringLiteral("Veluwe")));
    const QString source = dir.filePath(QStringLiteral("Veluwe.tif"));
    // The name differs from the source's in case, both in the stem and in the suffix. The refusal
    // shows that the importer compares names without regard to case, as a DOS file system does.
    writeBytes(dir.filePath(QStringLiteral("veluwe.DES")), "my own calibration\r\n");
    Outcome o = runTool({source});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_TRUE(o.output.contains(QStringLiteral("veluwe.DES is there already; --force replaces it")))
        << o.output.toStdString();
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("veluwe.DES"))), "my own calibration\r\n");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Veluwe.bmp"))));

    o = runTool({source, QStringLiteral("--force")});
    EXPECT_EQ(o.exitCode, 0) << o.output.toStdString();
    EXPECT_TRUE(o.output.contains(QStringLiteral("largest distance 0.000 pixels"))) << o.output.toStdString();
    // The forced import writes into the file that was there, under its existing spelling, and does
    // not put a second corner file beside it that differs in case alone.
    EXPECT_TRUE(
        readAll(dir.filePath(QStringLiteral("veluwe.DES"))).startsWith("Veluwe\r\nBitmap \r\nKVL\r\n"));

    // The source starts at easting 500000, which is 3 degrees east, and is 400 m wide, so a box
    // from 5 degrees east cannot meet it. The force option is given so that the map already there
    // is not the reason for the refusal.
    o = runTool(
        {source, QStringLiteral("--force"), QStringLiteral("--bbox"), QStringLiteral("5,52,5.1,52.1")});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_TRUE(o.output.contains(QStringLiteral("have no box of 1/6000 degree in common")))
        << o.output.toStdString();
    // East lies west of west here. That is an error in the command line, reported with status 2,
    // where a source or target that is refused gives 1.
    o = runTool({source, QStringLiteral("--bbox"), QStringLiteral("5,52,4,53")});
    EXPECT_EQ(o.exitCode, 2);
}

TEST_F(RasterImport, AFullDiskAtAnyWriteLeavesNoMapAndNoFileBeside)
{
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    writeSmallSource(dir.filePath(QStringLiteral("Veluwe")));
    const QString counts = dir.filePath(QStringLiteral("counts.txt"));
    // Runs the tool with a preloaded library that is told which folder to watch, which call to
    // fail and where to write its count. The first run passes 0, which lets the import succeed and
    // yields the number of calls to go through.
    const auto environment = [&](int failAt) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TRAKON_BIN_DIR "/tests/libfault_shim.so"));
        env.insert(QStringLiteral("TRAKON_FAULT_DIR"), out);
        env.insert(QStringLiteral("TRAKON_FAULT_AT"), QString::number(failAt));
        env.insert(QStringLiteral("TRAKON_FAULT_COUNT"), counts);
        // For a tool built with AddressSanitizer: the preloaded library comes before the
        // sanitizer's runtime, which it would otherwise refuse at start, and a leak report would
        // change the exit status.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
        return env;
    };
    const QStringList args{dir.filePath(QStringLiteral("Veluwe.tif")), QStringLiteral("--out"), out};
    ASSERT_EQ(runTool(args, environment(0)).exitCode, 0);
    const int calls = int(readAll(counts).split('\n').first().trimmed().toInt());
    ASSERT_GE(calls, 4) << readAll(counts).toStdString(); // a write and a rename of each file at least
    // The counting run has left a whole map. It must go before the first failing run, which would
    // otherwise be refused because the map is there and not because of the failed write.
    for (const QString& f : QDir(out).entryList(QDir::Files))
        QFile::remove(QDir(out).filePath(f));
    // A failing call of ours refuses the import and leaves nothing; the
    // sync Qt makes again when it renames, whose result it does not look
    // at, leaves the whole map.
    int refusals = 0;
    for (int failAt = 1; failAt <= calls; ++failAt) {
        SCOPED_TRACE(failAt);
        const Outcome o = runTool(args, environment(failAt));
        const QStringList there = QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (o.exitCode == 0) {
            EXPECT_EQ(there, QStringList({QStringLiteral("Veluwe.bmp"), QStringLiteral("Veluwe.des")}));
            EXPECT_FALSE(map::decodeBmp(readAll(QDir(out).filePath(QStringLiteral("Veluwe.bmp")))).fault);
        } else {
            ++refusals;
            EXPECT_EQ(o.exitCode, 1);
            EXPECT_TRUE(o.output.contains(QStringLiteral("cannot write"))) << o.output.toStdString();
            EXPECT_EQ(there, QStringList());
        }
        // Empties the folder for the next round, so that what is listed after a run comes from
        // that run alone.
        for (const QString& f : there)
            QFile::remove(QDir(out).filePath(f));
    }
    // A bound from below, so that the loop cannot pass with the failures having no effect. With 8
    // calls at least 4 must have led to a refusal.
    EXPECT_GE(refusals, calls / 2);
}

namespace {

// Degrees as a .map point writes them: whole degrees, decimal minutes, letter.
QString oziDegrees(double value, char positive, char negative)
{
    // In ten-thousandths of a minute, so that 59.99999 minutes carry.
    const qint64 units = std::llround(std::abs(value) * 60 * 10000);
    return QStringLiteral("%1, %2,%3")
        .arg(int(units / 600000), 4)
        .arg(double(units % 600000) / 10000, 8, 'f', 4)
        .arg(QLatin1Char(value < 0 ? negative : positive));
}

} // namespace

TEST_F(RasterImport, AMapFileInAProjectionIsWarpedIntoABitmapOfItsOwn)
{
    // A scanned UTM sheet (zone 31: Transverse Mercator from 3 E) as a
    // bitmap, calibrated in a .map by five points in latitude/longitude.
    const QSize size(300, 240);
    const double gt[6] = {425000, 500, 0, 5850000, 0, -500};
    const std::vector<QPointF> marks = cornersAndMiddle(size, 30);
    ASSERT_TRUE(markedPicture(size, marks).save(dir.filePath(QStringLiteral("Sheet.bmp")), "BMP"));
    // The path inside names a drive and folder that the test does not make; the bitmap lies beside
    // the .map, and the import has to find it there by its file name.
    QString text =
        QStringLiteral("OziExplorer Map Data File Version 2.2\r\nUTM sheet\r\nD:\\scans\\Sheet.bmp\r\n"
                       "1 ,Map Code,\r\nWGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\nReserved 1\r\n"
                       "Reserved 2\r\nMagnetic Variation,,,E\r\n"
                       "Map Projection,Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n");
    int n = 0;
    // The points are the picture's outer corners and its middle, placed by GDAL. Written to a
    // ten-thousandth of a minute they are rounded to steps of about 0.19 m, which is very little
    // against pixels of 500 m.
    for (const QPointF& pixel : cornersAndMiddle(size, 0)) {
        const QPointF geo = geoOf(32631, projectedOf(gt, pixel));
        text += QStringLiteral("Point%1,xy, %2, %3,in, deg, %4, %5, grid,   ,           ,           ,N\r\n")
                    .arg(++n, 2, 10, QLatin1Char('0'))
                    .arg(pixel.x())
                    .arg(pixel.y())
                    .arg(oziDegrees(geo.y(), 'N', 'S'), oziDegrees(geo.x(), 'E', 'W'));
    }
    // The setup repeats the parameters of UTM zone 31 North: origin at the equator and 3 degrees
    // east, scale 0.9996, false easting 500000 and false northing 0. They must agree with EPSG
    // 32631, from which the points are computed, or the fit would show residuals.
    text +=
        QStringLiteral("Projection Setup,     0.000000000,     3.000000000,     0.999600000,       500000.00,"
                       "            0.00,,,,,,,,,,,,,,,,\r\nIWH,Map Image Width/Height,300,240\r\n");
    writeBytes(dir.filePath(QStringLiteral("Sheet.map")), text.toLatin1());

    ImportOptions options;
    options.calibrationPath = dir.filePath(QStringLiteral("Sheet.map"));
    const ImportResult r = importCalibration(options);
    ASSERT_EQ(r.error, QString());
    ASSERT_TRUE(r.warped);
    EXPECT_EQ(r.fit.points, 5);
    EXPECT_LT(r.fit.largestResidual, 0.01) << "the points are exact in the map's own projection";
    ASSERT_EQ(r.warped->maps.size(), 1u);
    // The warped bitmap takes the sheet's name with a W added, so the scan it is made from stays
    // as it was. The corner file's title below comes from the second line of the .map.
    EXPECT_EQ(r.warped->maps[0].bitmapPath, dir.filePath(QStringLiteral("SheetW.bmp")));
    EXPECT_TRUE(readAll(r.warped->maps[0].cornerPath).startsWith("UTM sheet\r\n"));
    std::vector<QPointF> positions;
    for (const QPointF& m : marks)
        positions.push_back(geoOf(32631, projectedOf(gt, m)));
    expectMarksWhereGdalPutsThem(r.warped->maps[0], positions);
}

namespace {

// The source pixel of a position in a system of a north-up geotransform.
QPointF pixelOf(int epsg, const double gt[6], QPointF geo)
{
    // Undoes projectedOf for a geotransform whose rotation terms are 0; with rotation the two axes
    // could not be solved apart. A point south of the origin has a negative difference, which the
    // negative y step turns into a positive row.
    const QPointF p = transformed(4326, epsg, geo);
    return {(p.x() - gt[0]) / gt[1], (p.y() - gt[3]) / gt[5]};
}

} // namespace

TEST_F(RasterImport, ALargeSourceBecomesOverlappingSheetsEachPlacedWhereGdalPutsIt)
{
    // 100000 x 100000 pixels of 1 m (a sparse GeoTIFF: only the marks'
    // blocks are on the disk), of which a box of about 6800 x 2200 pixels
    // is imported: more than one bitmap holds, so sheets of the map-sheet
    // grid, each mark found on every sheet it lies on.
    const QString path = dir.filePath(QStringLiteral("Topografische kaart.tif"));
    const double gt[6] = {400000, 1, 0, 5900000, 0, -1};
    char** options = CSLAddString(nullptr, "SPARSE_OK=YES");
    options = CSLAddString(options, "TILED=YES");
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), path.toUtf8().constData(), 100000, 100000, 1,
                                 GDT_Byte, options);
    CSLDestroy(options);
    ASSERT_NE(ds, nullptr);
    double transform[6];
    std::copy(gt, gt + 6, transform);
    GDALSetGeoTransform(ds, transform);
    GDALSetProjection(ds, wktOf(32631).toUtf8().constData());
    const std::vector<QPointF> positions = {{2.014, 52.51}, {2.05, 52.515}, {2.09, 52.503}};
    for (const QPointF& geo : positions) {
        const QPointF centre = pixelOf(32631, gt, geo);
        // The patch starts on a whole pixel, but the mark keeps its fraction: a centre at 33012.7
        // gives a patch from 32992 with the mark at 20.7. Blocks that are not written read as 0,
        // which is black, so the light patch has to reach well past the search square around the
        // mark.
        const int x0 = int(centre.x()) - 20, y0 = int(centre.y()) - 20;
        const QImage patch =
            markedPicture({40, 40}, {centre - QPointF(x0, y0)}).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Write, x0, y0, 40, 40,
                               const_cast<uchar*>(patch.constBits()), 40, 40, GDT_Byte, 1,
                               patch.bytesPerLine()),
                  CE_None);
    }
    GDALClose(ds);

    RasterImportOptions o;
    o.source = path;
    o.folder = dir.path();
    o.name = QStringLiteral("Topografische kaart");
    o.bbox = GeoBounds{2.0, 52.5, 2.1, 52.52};
    QStringList progress;
    o.progress = [&progress](const QString& line) { progress << line; };
    const RasterImportResult r = importRaster(o);
    ASSERT_EQ(r.error, QString());
    ASSERT_GT(r.maps.size(), 2u);
    EXPECT_EQ(progress.last(), QStringLiteral("Topo0301: 100 %"));
    int found = 0;
    for (const WrittenMap& m : r.maps) {
        SCOPED_TRACE(m.bitmapPath.toStdString());
        EXPECT_LE(std::max(m.size.width(), m.size.height()), SheetCellPixels + SheetOverlapPixels + 4);
        // Eight characters, a dot and a suffix of three, as in Topo0301.des.
        EXPECT_LE(QFileInfo(m.cornerPath).fileName().size(), 12)
            << "a short name for the database's 36 characters";
        EXPECT_LT(m.largestDistance, 0.01);
        // Collects the marks strictly inside this sheet's edges. A mark in an overlap is checked
        // on each sheet that holds it, and a sheet may have none.
        std::vector<QPointF> on;
        for (const QPointF& geo : positions)
            if (m.edges.left < geo.x() && geo.x() < m.edges.right && m.edges.bottom < geo.y() &&
                geo.y() < m.edges.top)
                on.push_back(geo);
        found += int(on.size());
        expectMarksWhereGdalPutsThem(m, on);
    }
    // Each mark lies where two neighbours overlap: two columns for the
    // first two, two rows for the third.
    EXPECT_EQ(found, 6);
}

TEST_F(RasterImport, MbTilesAndGeoPackageRastersArePlacedWhereGdalPutsThem)
{
    // Both made by GDAL from a Web Mercator GeoTIFF with marks.
    const QSize size(300, 240);
    const double gt[6] = {550000, 500, 0, 6900000, 0, -500};
    const std::vector<QPointF> marks = cornersAndMiddle(size, 30);
    const QString tiff = dir.filePath(QStringLiteral("mercator.tif"));
    writeGeoTiff(tiff, markedPicture(size, marks), 3857, gt);
    std::vector<QPointF> positions;
    for (const QPointF& m : marks)
        positions.push_back(geoOf(3857, projectedOf(gt, m)));
    for (const char* driver : {"MBTiles", "GPKG"}) {
        SCOPED_TRACE(driver);
        // The suffix is the driver's name in small letters, giving map.mbtiles and map.gpkg. The
        // driver's name also serves as the map's name, so the two imports do not meet.
        const QString path = dir.filePath(QStringLiteral("map.") + QString::fromLatin1(driver).toLower());
        GDALDatasetH from = GDALOpen(tiff.toUtf8().constData(), GA_ReadOnly);
        ASSERT_NE(from, nullptr);
        GDALDatasetH made = GDALCreateCopy(GDALGetDriverByName(driver), path.toUtf8().constData(), from,
                                           FALSE, nullptr, nullptr, nullptr);
        ASSERT_NE(made, nullptr);
        // The copy is closed before the import opens it, so that its tiles and tables are written
        // out.
        GDALClose(made);
        GDALClose(from);
        const RasterImportResult r = import(path, QLatin1String(driver));
        ASSERT_EQ(r.error, QString());
        ASSERT_EQ(r.maps.size(), 1u);
        expectMarksWhereGdalPutsThem(r.maps[0], positions);
    }
}

TEST_F(RasterImport, APaletteSourceKeepsItsColoursResampledNearestNeighbour)
{
    // A chart of four colours in blocks: a bilinear warp would blend them
    // at every border; nearest-neighbour keeps exactly these four.
    const QList<QRgb> chart = {qRgb(255, 255, 255), qRgb(0, 90, 200), qRgb(240, 220, 120), qRgb(200, 0, 0)};
    const QString path = dir.filePath(QStringLiteral("chart.tif"));
    GDALDatasetH ds =
        GDALCreate(GDALGetDriverByName("GTiff"), path.toUtf8().constData(), 200, 160, 1, GDT_Byte, nullptr);
    ASSERT_NE(ds, nullptr);
    double gt[6] = {425000, 100, 0, 5850000, 0, -100};
    GDALSetGeoTransform(ds, gt);
    GDALSetProjection(ds, wktOf(32631).toUtf8().constData());
    GDALColorTableH table = GDALCreateColorTable(GPI_RGB);
    for (int i = 0; i < chart.size(); ++i) {
        const GDALColorEntry e{short(qRed(chart[i])), short(qGreen(chart[i])), short(qBlue(chart[i])), 255};
        GDALSetColorEntry(table, i, &e);
    }
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    GDALSetRasterColorTable(band, table);
    GDALSetRasterColorInterpretation(band, GCI_PaletteIndex);
    // The band has taken its own copy of the table, so this one is released here, before the
    // dataset is closed.
    GDALDestroyColorTable(table);
    std::vector<uchar> indices(200 * 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x)
            indices[std::size_t(y) * 200 + x] = uchar((x / 7 + y / 5) % chart.size());
    ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, 0, 200, 160, indices.data(), 200, 160, GDT_Byte, 0, 0),
              CE_None);
    GDALClose(ds);

    const RasterImportResult r = import(path, QStringLiteral("CHART"));
    ASSERT_EQ(r.error, QString());
    ASSERT_EQ(r.maps.size(), 1u);
    EXPECT_EQ(r.maps[0].bitsPerPixel, 8);
    const map::DecodedBitmap decoded = map::decodeBmp(readAll(r.maps[0].bitmapPath));
    ASSERT_FALSE(decoded.fault);
    QSet<QRgb> seen;
    for (int y = 0; y < decoded.picture.height(); ++y)
        for (int x = 0; x < decoded.picture.width(); ++x)
            seen.insert(decoded.picture.pixel(x, y) | 0xff000000u);
    // The equal count together with the loop below makes the two sets the same: no colour has been
    // lost and none has been added.
    EXPECT_EQ(seen.size(), chart.size());
    for (QRgb c : seen)
        EXPECT_TRUE(chart.contains(c)) << std::hex << c;
}

TEST_F(RasterImport, ASourceAcrossTheZeroMeridianIsSplitThereEachPartWithItsOwnLetters)
{
    // Greenwich: 200 x 160 pixels of 100 m in Web Mercator from about 0.09
    // west to 0.09 east. A corner file holds one letter an axis, so the map
    // becomes sheets that end at the meridian.
    const QSize size(200, 160);
    // From -10000 m, 200 pixels of 100 m reach +10000 m, so the meridian runs through the middle
    // at column 100. The marks at 30 and 170 lie 7000 m west and east of it, one for each sheet.
    const double gt[6] = {-10000, 100, 0, 6715000, 0, -100};
    const std::vector<QPointF> marks = {{30, 80}, {170, 80}};
    writeGeoTiff(dir.filePath(QStringLiteral("Greenwich.tif")), markedPicture(size, marks), 3857, gt);
    const RasterImportResult r = import(dir.filePath(QStringLiteral("Greenwich.tif")), QStringLiteral("GRN"));
    ASSERT_EQ(r.error, QString());
    ASSERT_EQ(r.maps.size(), 2u);
    for (const WrittenMap& m : r.maps) {
        SCOPED_TRACE(m.bitmapPath.toStdString());
        const bool west = m.edges.right <= 0;
        // The inner edge must be exactly 0 on both sheets, so that they meet at the meridian with
        // neither a gap nor an overlap.
        EXPECT_TRUE(west ? m.edges.right == 0 : m.edges.left == 0);
        const map::CornerReading corners =
            map::readCornerFile(readAll(m.cornerPath), m.size.width(), m.size.height());
        EXPECT_EQ(corners.leftLetter, west ? u'W' : u'E');
        EXPECT_EQ(corners.rightLetter, west ? u'W' : u'E');
        expectMarksWhereGdalPutsThem(m, {geoOf(3857, projectedOf(gt, marks[west ? 0 : 1]))});
    }
}

TEST_F(RasterImport, TheMapDatabaseFindsTheImportedSceneInTheSouthWest)
{
    // The Landsat scene into a map folder of an installation: AUTO indexes
    // it, and a position near Olinda (8.0 S, 34.87 W) finds it.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("drive_c/KAARTEN")));
    RasterImportOptions options;
    options.source = RasterData + QStringLiteral("L7_ETMs.tif");
    options.folder = dir.filePath(QStringLiteral("drive_c/KAARTEN"));
    options.name = QStringLiteral("OLINDA");
    options.bands = {3, 2, 1};
    ASSERT_EQ(importRaster(options).error, QString());

    const platform::DosFileSystem files(dir.path());
    const map::MapDatabaseBuild build =
        map::buildMapDatabase(files, QStringLiteral("C:\\KAARTEN"), QSize(1, 1));
    ASSERT_EQ(build.indexed, 1);
    QBuffer database;
    database.setData(build.records);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    const auto found = map::findMapRecord(database, -8.0, -34.87);
    ASSERT_TRUE(found);
    // The stored path is trimmed before it is compared, since a record may pad it to its field's
    // width.
    EXPECT_EQ(found->path.trimmed(), "C:\\KAARTEN\\OLINDA.des");
    // The same longitude with the latitude's sign turned round. Finding it would mean that the
    // hemisphere is lost between the corner file's letters and the search.
    EXPECT_FALSE(map::findMapRecord(database, 8.0, -34.87))
        << "the northern twin of the position is not on it";
}
