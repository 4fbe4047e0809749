// trakon-mapimport: maps from elsewhere become maps of ours. A calibration
// of another moving-map program (".map", a world file) gets its corner
// file (".des") beside the bitmap; any georeferenced raster GDAL reads, and
// a z/x/y tile cache, is warped to latitude/longitude into bitmaps with
// their corner files, where LAAD and the map database (AUTO) find them.

#include "MapImport.h"
#include "RasterImport.h"
#include "TileCache.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

// Returns the exit status for wrong use, so that main can end with "return usageError(...)".
int usageError(const QString& text)
{
    std::fprintf(stderr, "trakon-mapimport: %s\n(see trakon-mapimport --help)\n", qPrintable(text));
    return 2;
}

// The same for a proper call whose source or target cannot be used: status 1 and no pointer to the
// help.
int refused(const QString& text)
{
    std::fprintf(stderr, "trakon-mapimport: %s\n", qPrintable(text));
    return 1;
}

// The carriage return writes each line over the one before, and without a newline the flush is
// needed to show it at once. Whoever passes this on has to end the line with a newline before the
// report is printed.
void showProgress(const QString& line)
{
    std::fprintf(stderr, "\r%s ", qPrintable(line));
    std::fflush(stderr);
}

// Decides by the last suffix alone, in any case: "TOWN.MAP" is a calibration. Other world file
// suffixes such as .pgw are not in the list and take the way of a raster.
bool isCalibration(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("map") || suffix == QLatin1String("bpw") ||
           suffix == QLatin1String("bmpw") || suffix == QLatin1String("wld");
}

// Takes exactly four numbers, blanks around them allowed. They are handed to GeoBounds by
// position, so the order west, south, east, north must match the order of its members.
std::optional<mapimport::GeoBounds> parseBox(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v[i]))
            return std::nullopt;
    }
    const mapimport::GeoBounds box{v[0], v[1], v[2], v[3]};
    // A box without width or height is refused, and so is one across the 180th meridian: 170 to
    // -170 has its west above its east.
    if (!(box.west < box.east && box.south < box.north) || box.west < -180 || box.east > 180 ||
        box.south < -90 || box.north > 90)
        return std::nullopt;
    return box;
}

// Declared ahead because reportCalibration passes a warped result on to it.
int reportRaster(const QString& shown, const mapimport::RasterImportResult& r);

int reportCalibration(const mapimport::ImportResult& r)
{
    // An error that comes with a warped result is left to reportRaster, which prints the notes
    // first; the fit's line is then still shown.
    if (!r.error.isEmpty() && !r.warped)
        return refused(r.error);
    std::printf("%s: %d x %d pixels, %d points, largest residual %.2f pixels (%s)\n",
                qPrintable(r.bitmapPath), r.bitmapSize.width(), r.bitmapSize.height(), r.fit.points,
                r.fit.largestResidual, qPrintable(r.fit.worstPoint));
    // A warped calibration has its maps listed by reportRaster, so the line about a single corner
    // file below is for the case without warping.
    if (r.warped)
        return reportRaster(r.bitmapPath, *r.warped);
    std::printf("wrote %s: top %.6f, bottom %.6f, left %.6f, right %.6f\n", qPrintable(r.cornerPath),
                r.edges.top, r.edges.bottom, r.edges.left, r.edges.right);
    if (!r.notice.isEmpty())
        std::printf("note: %s\n", qPrintable(r.notice));
    return 0;
}

// Also gives the exit status: 1 if the result holds an error, else 0. Shown is the name the user
// knows the source by, as a tile cache's real source is a long description.
int reportRaster(const QString& shown, const mapimport::RasterImportResult& r)
{
    // Notes come before the error, since they may help to explain it.
    for (const QString& note : r.notes)
        std::printf("note: %s\n", qPrintable(note));
    if (!r.error.isEmpty())
        return refused(r.error);
    std::printf("%s: %d x %d pixels, %s, %.1f m a pixel\n", qPrintable(shown), r.sourceSize.width(),
                r.sourceSize.height(), qPrintable(r.coordinateSystem), r.metresPerPixel);
    double largest = 0;
    for (const auto& m : r.maps) {
        std::printf(
            "wrote %s (%d x %d pixels, %d bits) and %s: top %.6f, bottom %.6f, left %.6f, right %.6f\n",
            qPrintable(m.bitmapPath), m.size.width(), m.size.height(), m.bitsPerPixel,
            qPrintable(QFileInfo(m.cornerPath).fileName()), m.edges.top, m.edges.bottom, m.edges.left,
            m.edges.right);
        // One figure stands for all sheets: distances of 0.02 and 0.05 pixels are reported as
        // 0.05.
        largest = std::max(largest, m.largestDistance);
    }
    std::printf("corner file against GDAL's transform of the source: largest distance %.3f pixels "
                "(%d points a map)\n",
                largest, mapimport::ExactnessGridSide * mapimport::ExactnessGridSide);
    return 0;
}

} // namespace

// Checks the command line first, then takes one of three ways: a calibration is imported and
// reported at once, while a tile cache and a plain raster only fill in the same options and share
// the import at the end.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trakon-mapimport"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Maps from elsewhere as maps of the navigator: bitmaps with corner files (.des).\n"
                       "\n"
                       "A .map file (OziExplorer) or a world file (.bpw, .bmpw, .wld) of a bitmap in\n"
                       "latitude/longitude gets its corner file beside the bitmap: the corner file's\n"
                       "transform (no rotation, each axis linear) is fitted by least squares over all\n"
                       "points, the largest residual is reported in pixels, and above --max-residual\n"
                       "nothing is written.\n"
                       "\n"
                       "Any other georeferenced raster GDAL reads (GeoTIFF, a KAP chart, MBTiles,\n"
                       "GeoPackage, a picture with a world file) and a z/x/y tile cache (--tiles) is\n"
                       "warped to WGS 84 latitude/longitude onto the largest box it covers whose edges\n"
                       "lie on the corner file's grid: the corner file is exact. Large sources become\n"
                       "overlapping sheets. The maps go beside the source, or into --out.\n"
                       "\n"
                       "Exit status: 0 written, 1 refused, 2 wrong use."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("source"),
                                 QStringLiteral("the .map or world file, or the raster"));
    const QCommandLineOption bitmap(QStringLiteral("bitmap"),
                                    QStringLiteral("the bitmap (.bmp) a calibration belongs to"),
                                    QStringLiteral("FILE"));
    const QCommandLineOption title(QStringLiteral("title"),
                                   QStringLiteral("the map's title (default: the calibration's, else the "
                                                  "file's name)"),
                                   QStringLiteral("TEXT"));
    // The default is given to the parser as text, so value() always has a number to read, whether
    // or not the option was used.
    const QCommandLineOption maxResidual(
        QStringLiteral("max-residual"),
        QStringLiteral("largest distance in pixels accepted between a point and the fit (default %1)")
            .arg(mapimport::DefaultMaxResidual),
        QStringLiteral("PIXELS"), QString::number(mapimport::DefaultMaxResidual));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("replace a bitmap or corner file that is there"));
    const QCommandLineOption tiles(QStringLiteral("tiles"),
                                   QStringLiteral("a tile cache folder DIR/z/x/y.png (with --zoom, --bbox)"),
                                   QStringLiteral("DIR"));
    const QCommandLineOption zoom(QStringLiteral("zoom"), QStringLiteral("the tile cache's zoom level"),
                                  QStringLiteral("Z"));
    const QCommandLineOption bbox(
        QStringLiteral("bbox"), QStringLiteral("only this part, in signed degrees: west, south, east, north"),
        QStringLiteral("W,S,E,N"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("the folder the maps go into"),
                                 QStringLiteral("FOLDER"));
    const QCommandLineOption bands(QStringLiteral("bands"),
                                   QStringLiteral("the source's bands shown: one (grey) or red,green,blue"),
                                   QStringLiteral("LIST"));
    parser.addOptions({bitmap, title, maxResidual, force, tiles, zoom, bbox, out, bands});
    // Ends the program itself on --help or an unknown option; after it the options are known to be
    // well formed, but not their values.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const bool fromTiles = parser.isSet(tiles);
    // With --tiles the folder is the source and no argument may follow; otherwise there must be
    // exactly one. This makes args[0] valid wherever fromTiles is false.
    if (fromTiles ? !args.isEmpty() : args.size() != 1)
        return usageError(fromTiles ? QStringLiteral("--tiles takes no other source")
                                    : QStringLiteral("give one source file"));

    // Stays empty without --bbox: a raster is then not limited to a part, while a tile cache is
    // refused further down.
    std::optional<mapimport::GeoBounds> box;
    if (parser.isSet(bbox)) {
        box = parseBox(parser.value(bbox));
        if (!box)
            return usageError(QStringLiteral("--bbox takes west,south,east,north in degrees, west below east "
                                             "and south below north, not \"%1\"")
                                  .arg(parser.value(bbox)));
    }

    if (!fromTiles && isCalibration(args[0])) {
        // Refused rather than ignored, so that nobody takes the whole map for the part that was
        // asked for.
        if (box || parser.isSet(bands))
            return usageError(
                QStringLiteral("--bbox and --bands are for rasters; a calibration gives its map whole"));
        mapimport::ImportOptions options;
        options.calibrationPath = args[0];
        // An option that was not given yields an empty string here, as for the title and the
        // folder below.
        options.bitmapPath = parser.value(bitmap);
        options.title = parser.value(title);
        options.overwrite = parser.isSet(force);
        bool ok = false;
        options.maxResidual = parser.value(maxResidual).toDouble(&ok);
        // Zero is accepted and asks for a fit without any residual.
        if (!ok || options.maxResidual < 0)
            return usageError(QStringLiteral("--max-residual takes a number of pixels, not \"%1\"")
                                  .arg(parser.value(maxResidual)));
        options.progress = showProgress;
        options.outFolder = parser.value(out);
        const auto result = mapimport::importCalibration(options);
        // Ends the line showProgress left open, before the report begins.
        if (result.warped)
            std::fprintf(stderr, "\n");
        return reportCalibration(result);
    }

    mapimport::RasterImportOptions options;
    options.title = parser.value(title);
    options.overwrite = parser.isSet(force);
    options.bbox = box;
    if (parser.isSet(bands)) {
        // Blanks around the commas are allowed, as in "3, 2, 1". Only the form is checked here;
        // whether the source has such a band cannot be known before it is opened.
        for (const QString& b : parser.value(bands).split(u',')) {
            bool ok = false;
            options.bands.push_back(b.trimmed().toInt(&ok));
            if (!ok)
                return usageError(
                    QStringLiteral("--bands takes band numbers, not \"%1\"").arg(parser.value(bands)));
        }
    }
    QString shown, folder;
    if (fromTiles) {
        bool ok = false;
        const int z = parser.value(zoom).toInt(&ok);
        // Without --zoom, z would be 0, which is a valid level, so a missing or unreadable zoom
        // has to be caught here. Its range is checked by describeTileCache.
        if (!parser.isSet(zoom) || !ok)
            return usageError(QStringLiteral("--tiles needs --zoom Z, a whole number"));
        // A cache can cover the whole world, and describeTileCache needs the box to count tiles;
        // it is dereferenced below.
        if (!box)
            return usageError(
                QStringLiteral("--tiles needs --bbox W,S,E,N: the part of the cache to import"));
        const QString dir = parser.value(tiles);
        auto cache = mapimport::describeTileCache(dir, z, *box);
        if (auto* e = std::get_if<QString>(&cache))
            return refused(*e);
        const auto& c = std::get<mapimport::TileCache>(cache);
        // Gaps are no reason to refuse: with 9 of 12 tiles there, the note speaks of 3 and the
        // import goes on.
        if (c.tilesThere < c.tilesInBox)
            std::printf("note: %d of the %d tiles in the box are not in the cache: black there\n",
                        c.tilesInBox - c.tilesThere, c.tilesInBox);
        options.source = c.description;
        // Marks the source as a text for GDAL to open, not the path of a file.
        options.sourceIsDescription = true;
        // cleanPath drops a trailing slash, which would leave fileName() empty. "/maps/tiles/" at
        // zoom 12 becomes the name "tilesZ12", and the maps go into /maps, beside the cache and
        // not into it.
        const QFileInfo info(QDir::cleanPath(QFileInfo(dir).absoluteFilePath()));
        options.name = info.fileName() + QStringLiteral("Z") + QString::number(z);
        folder = info.absolutePath();
        shown = QStringLiteral("%1 at zoom %2").arg(dir).arg(z);
    } else {
        options.source = args[0];
        const QFileInfo info(args[0]);
        // Only the last suffix is cut off: "chart.v2.tif" gives "chart.v2".
        options.name = info.completeBaseName();
        folder = info.absolutePath();
        shown = args[0];
    }
    options.folder = parser.isSet(out) ? parser.value(out) : folder;
    // The folder must be there already; a mistyped --out is refused instead of being created.
    if (!QFileInfo(options.folder).isDir())
        return refused(QStringLiteral("%1 is not a folder").arg(options.folder));
    // A bitmap source is never replaced by its own warped copy.
    const QFileInfo target(QDir(options.folder).filePath(options.name + QStringLiteral(".bmp")));
    // Canonical paths see through links and relative parts. They are empty for a file that does
    // not exist, hence exists() first. Importing "town.bmp" into its own folder thus writes
    // "townW.bmp", even with --force.
    if (!fromTiles && target.exists() && target.canonicalFilePath() == QFileInfo(args[0]).canonicalFilePath())
        options.name += u'W';
    options.progress = showProgress;
    const auto result = mapimport::importRaster(options);
    // Closes the progress line on stderr, whether or not the import went well.
    std::fprintf(stderr, "\n");
    return reportRaster(shown, result);
}
