/*
 * Turns a calibration and its picture into a map with a corner file, stopping at the first stage
 * that fails with the reason in the result's error. The calibration is read before the picture is
 * looked for, because it names the picture, but a world file's points can be worked out only once
 * the picture's size is known. Then the way parts: an upright bitmap in WGS 84 latitude/longitude
 * is fitted and gets a .des file beside it, while the rest is handed with its points to
 * importRaster. One result travels through the stages, so what was found before a failure stays in
 * it.
 */
#include "MapImport.h"

#include "CalibrationSystem.h"
#include "FolderLookup.h"
#include "OziMapFile.h"
#include "RasterImport.h"
#include "WorldFile.h"

#include "navigator/map/BmpHeader.h"
#include "navigator/map/CornerFile.h"
#include "platform/files/RegularFile.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace mapimport {

namespace {

const QString BitmapSuffix = QStringLiteral(".bmp");

QString baseNameOf(const QString& fileName)
{
    // A dot in first place is part of the name: ".bmp" stays whole, while "a.b.png" becomes "a.b".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? fileName.left(dot) : fileName;
}

// The first limit bytes of a file; with whole, a longer file is refused.
std::optional<QByteArray> readFile(const QString& path, qint64 limit, bool whole, QString* error)
{
    QFile file(path);
    QString reason;
    if (!platform::openRegularFile(file, &reason)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, reason);
        return std::nullopt;
    }
    // The one byte beyond the limit tells a file of exactly that length from a longer one. Without
    // whole the read cannot pass the limit, so the refusal below never applies.
    QByteArray bytes = file.read(whole ? limit + 1 : limit);
    if (bytes.size() > limit) {
        *error = QStringLiteral("%1 is larger than %2 bytes: not a calibration file").arg(path).arg(limit);
        return std::nullopt;
    }
    return bytes;
}

// What a calibration gives before the bitmap is known.
struct Calibration {
    // Empty for a world file; importCalibration then falls back to the picture's name.
    QString title;
    QStringList bitmapNames;      // where to look beside the calibration, in order
    // Nothing for a world file, which skips the comparison with the picture's size.
    std::optional<QSize> size;    // the size the pixels were counted in
    std::vector<TiePoint> points; // empty for a world file: they need the bitmap's size
    std::optional<WorldFile> world;
    // The system the points are in when it is not WGS 84 latitude/longitude
    // (a projection, or the world file's .prj), with the points' x and y there.
    QString systemWkt;
    // Runs parallel to points, index by index. Empty when the points' own longitudes and latitudes
    // are to be used.
    std::vector<QPointF> coordinates;
};

// Pictures a calibration may name beside the bitmap: another program's
// maps are often PNG or JPEG, which are warped into a bitmap.
const char* const PictureSuffixes[] = {".bmp", ".png", ".jpg", ".jpeg", ".gif", ".tif", ".tiff"};

QStringList picturesNamed(const QString& base)
{
    // The order decides when several exist: ".bmp" comes first, so a bitmap is taken before a PNG
    // of the same name.
    QStringList names;
    for (const char* suffix : PictureSuffixes)
        names << base + QLatin1String(suffix);
    return names;
}

// The suffix alone, in either case, decides the format. The bytes serve only the .map branch; a
// world file is read again through its path.
std::variant<Calibration, CalibrationError> readCalibration(const QString& path, const QByteArray& bytes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QString ownBitmap = QFileInfo(path).completeBaseName() + BitmapSuffix;
    if (suffix == QLatin1String("map")) {
        auto ozi = readOziMap(bytes);
        if (auto* e = std::get_if<CalibrationError>(&ozi))
            return *e;
        auto& m = std::get<OziMap>(ozi);
        auto system = calibrationSystem(bytes, m);
        if (auto* e = std::get_if<CalibrationError>(&system))
            return *e;
        const CalibrationSystem& own = std::get<CalibrationSystem>(system);
        // Looked for in this order: the image as the calibration names it, the same name as a
        // bitmap, then a bitmap named after the calibration itself. The system's text stays empty
        // until a projection is found below.
        Calibration c{m.title,
                      QStringList{m.imageFileName, baseNameOf(m.imageFileName) + BitmapSuffix, ownBitmap},
                      m.imageSize,
                      {},
                      std::nullopt,
                      {},
                      {}};
        // Points in a datum are moved onto WGS 84 and leave systemWkt empty, which keeps the
        // direct way to a corner file open.
        if (own.geographic) {
            auto moved = pointsOnWgs84(m.points, own, m);
            if (auto* e = std::get_if<CalibrationError>(&moved))
                return *e;
            c.points = std::get<std::vector<TiePoint>>(moved);
        } else {
            auto projected = pointsProjected(m.points, own, m);
            if (auto* e = std::get_if<CalibrationError>(&projected))
                return *e;
            // The points keep their pixel positions and the map's own latitudes and longitudes;
            // the projected positions go into coordinates. Setting systemWkt is what later sends
            // the map to the warp.
            c.points = m.points;
            c.coordinates = std::get<std::vector<QPointF>>(projected);
            c.systemWkt = own.wkt;
        }
        return c;
    }
    if (suffix == QLatin1String("bpw") || suffix == QLatin1String("bmpw") || suffix == QLatin1String("wld")) {
        auto world = readWorldFile(path);
        if (auto* e = std::get_if<CalibrationError>(&world))
            return *e;
        const WorldFile& w = std::get<WorldFile>(world);
        // The points stay empty until importCalibration knows the picture's size and can place the
        // corners.
        return Calibration{
            {}, picturesNamed(QFileInfo(path).completeBaseName()), std::nullopt, {}, w, w.systemWkt, {}};
    }
    return CalibrationError{QStringLiteral("%1 is neither a .map file nor a world file (.bpw, .bmpw, .wld)")
                                .arg(QFileInfo(path).fileName())};
}

// A calibration the corner file cannot hold as it is: the picture with the
// calibration's points as its georeference, warped by GDAL into a bitmap of
// its own beside it ("<name>W.bmp" when the picture is that bitmap's name).
ImportResult warpedCalibration(const ImportOptions& options, const Calibration& calibration,
                               const QString& title, ImportResult r)
{
    TiePointReference reference;
    std::vector<QPointF> coordinates = calibration.coordinates;
    reference.wkt = calibration.systemWkt;
    // No separate coordinates means the points are on WGS 84 already: longitude becomes x and
    // latitude y, the order TiePointReference asks for.
    if (coordinates.empty()) {
        reference.wkt = wgs84Wkt();
        for (const TiePoint& p : calibration.points)
            coordinates.emplace_back(p.longitude, p.latitude);
    }
    // Pairs each pixel position with the coordinate of the same index, so both lists must have the
    // same length.
    for (std::size_t i = 0; i < calibration.points.size(); ++i)
        reference.points.push_back(
            {calibration.points[i].x, calibration.points[i].y, coordinates[i].x(), coordinates[i].y()});
    // Fitted here only to judge the points before the costly warp; the warp gets the points
    // themselves and not this fit.
    auto fitted = fitAffine(calibration.points, coordinates);
    if (auto* e = std::get_if<CalibrationError>(&fitted)) {
        r.error = e->text;
        return r;
    }
    const AffineFit& fit = std::get<AffineFit>(fitted);
    // Copied before the limit is tested, so a refused calibration still reports how far off it
    // was.
    r.fit.largestResidual = fit.largestResidual;
    r.fit.worstPoint = fit.worstPoint;
    r.fit.points = fit.points;
    if (fit.largestResidual > options.maxResidual) {
        r.error =
            QStringLiteral("the calibration's points lie %1 pixels off one another at %2 (the map's own "
                           "projection, each axis linear), more than %3: a point is wrong")
                .arg(fit.largestResidual, 0, 'f', 1)
                .arg(fit.worstPoint)
                .arg(options.maxResidual, 0, 'f', 1);
        return r;
    }
    RasterImportOptions warp;
    warp.source = r.bitmapPath;
    warp.reference = reference;
    // Without a folder given, the new map goes beside the picture.
    warp.folder = options.outFolder.isEmpty() ? QFileInfo(r.bitmapPath).absolutePath() : options.outFolder;
    warp.name = QFileInfo(r.bitmapPath).completeBaseName();
    // The warp writes a bitmap, which must not take the name of the one it reads: "chart.bmp"
    // becomes "chartW", while "chart.png" can stay "chart".
    if (r.bitmapPath.endsWith(BitmapSuffix, Qt::CaseInsensitive))
        warp.name += u'W';
    warp.title = title;
    warp.overwrite = options.overwrite;
    warp.progress = options.progress;
    r.warped = importRaster(warp);
    // The warp's error becomes the result's own, so a caller needs to look in one place only.
    r.error = r.warped->error;
    // Only the first map's corner file and edges are passed on here; the full list stays in
    // warped.
    if (r.error.isEmpty() && !r.warped->maps.empty()) {
        r.cornerPath = r.warped->maps.front().cornerPath;
        r.edges = r.warped->maps.front().edges;
    }
    return r;
}

} // namespace

ImportResult importCalibration(const ImportOptions& options)
{
    ImportResult r;
    if (r.error = notARegularFile(options.calibrationPath); !r.error.isEmpty())
        return r;
    // Read whole, so a large file given by mistake is refused instead of being parsed in part.
    const auto bytes = readFile(options.calibrationPath, CalibrationReadLimit, true, &r.error);
    if (!bytes)
        return r;
    auto read = readCalibration(options.calibrationPath, *bytes);
    if (auto* e = std::get_if<CalibrationError>(&read)) {
        r.error = QFileInfo(options.calibrationPath).fileName() + QStringLiteral(": ") + e->text;
        return r;
    }
    auto& calibration = std::get<Calibration>(read);

    // The bitmap: named, or beside the calibration.
    const QDir folder = QFileInfo(options.calibrationPath).absoluteDir();
    r.bitmapPath = options.bitmapPath;
    // A bitmap named in the options wins, since the test inside then skips each round; otherwise
    // the first name found ends the search in the same way.
    for (const QString& name : calibration.bitmapNames)
        if (r.bitmapPath.isEmpty())
            r.bitmapPath = findInFolder(folder, name);
    if (r.bitmapPath.isEmpty()) {
        r.error = QStringLiteral("no bitmap %1 beside %2 (name the picture the calibration belongs to with "
                                 "--bitmap)")
                      .arg(calibration.bitmapNames.join(QStringLiteral(" or ")), options.calibrationPath);
        return r;
    }
    // Checked also for a path given in the options, which has not gone through the folder search.
    if (r.error = notARegularFile(r.bitmapPath); !r.error.isEmpty())
        return r;
    const bool isBitmap = r.bitmapPath.endsWith(BitmapSuffix, Qt::CaseInsensitive);
    std::optional<QSize> size;
    if (isBitmap) {
        // Only the header is read, whatever the bitmap's size, so a longer file is no error here.
        const auto header = readFile(r.bitmapPath, map::BmpHeaderBytes, false, &r.error);
        if (!header)
            return r;
        size = map::bitmapSize(*header);
    } else if (const QSize s = QImageReader(r.bitmapPath).size(); s.isValid()) {
        size = s;
    }
    if (!size) {
        r.error =
            QStringLiteral("%1 is not a %2")
                .arg(r.bitmapPath, isBitmap ? QStringLiteral("Windows bitmap") : QStringLiteral("picture"));
        return r;
    }
    r.bitmapSize = *size;
    // Pixel positions counted on a scaled or cropped image would put each point in the wrong place
    // without any fit showing it.
    if (calibration.size && *calibration.size != *size) {
        r.error =
            QStringLiteral("the calibration counts pixels on an image of %1 x %2, the bitmap %3 is %4 x %5")
                .arg(calibration.size->width())
                .arg(calibration.size->height())
                .arg(r.bitmapPath)
                .arg(size->width())
                .arg(size->height());
        return r;
    }
    if (calibration.world) {
        // For a world file with a system of its own, the longitude and latitude fields hold x and
        // y in that system, which is why they are copied into coordinates as they are.
        calibration.points = cornerPoints(*calibration.world, *size);
        if (!calibration.systemWkt.isEmpty())
            for (const TiePoint& p : calibration.points)
                calibration.coordinates.emplace_back(p.longitude, p.latitude);
    }
    // The title given in the options comes first, then the calibration's, then the picture's name.
    QString title = options.title;
    if (title.isEmpty())
        title = calibration.title;
    if (title.isEmpty())
        title = QFileInfo(r.bitmapPath).completeBaseName();
    // In another system, rotated, or a picture of another kind: warped into
    // a bitmap. A world file shows a rotation exactly; points fitted by the
    // corner file's transform show it in the residual.
    const bool rotated =
        calibration.world && (calibration.world->transform[2] != 0 || calibration.world->transform[4] != 0);
    // Past this point the points are on WGS 84 and the path ends in ".bmp"; the code below relies
    // on both.
    if (!calibration.systemWkt.isEmpty() || !isBitmap || rotated)
        return warpedCalibration(options, calibration, title, r);

    auto fitted = fitAxes(calibration.points, *size);
    if (auto* e = std::get_if<CalibrationError>(&fitted)) {
        r.error = e->text;
        return r;
    }
    // Stored before the limit is tested, so the residual and the worst point are known to the
    // caller on refusal too.
    r.fit = std::get<AxisFit>(fitted);
    if (r.fit.largestResidual > options.maxResidual) {
        r.error =
            QStringLiteral("the corner file's transform (no rotation, each axis linear) puts %1 %2 pixels "
                           "from where the calibration has it, more than %3: the map is rotated or in "
                           "another projection, or a point is wrong")
                .arg(r.fit.worstPoint)
                .arg(r.fit.largestResidual, 0, 'f', 1)
                .arg(options.maxResidual, 0, 'f', 1);
        return r;
    }

    const map::MapEdges& e = r.fit.edges;
    // Only opposite signs are refused: bottom -0.5 with top 0.3 fails, while an edge at exactly 0
    // belongs to either side.
    if (e.bottom < 0 && e.top > 0) {
        r.error =
            QStringLiteral("the map reaches across the equator: a corner file holds one hemisphere letter "
                           "for its latitudes");
        return r;
    }
    if (e.left < 0 && e.right > 0) {
        r.error =
            QStringLiteral("the map reaches across the zero meridian: a corner file holds one hemisphere "
                           "letter for its longitudes");
        return r;
    }
    // The checks above leave both edges on one side, so one of them settles the letter. Bottom 0
    // and top 5 give N; bottom -5 and top 0 give S, as 0 is not above 0.
    const bool north = e.top > 0, east = e.right > 0;
    // The edges lose their sign and the letter carries it: left -35.2 and right -34.9 are written
    // as 35.2 and 34.9 with W.
    const map::CornerFileContent content{
        title,
        {std::abs(e.top), std::abs(e.bottom), std::abs(e.left), std::abs(e.right)},
        north ? u'N' : u'S',
        east ? u'E' : u'W',
        size->width(),
        size->height()};
    const auto corner = map::writeCornerFile(content);
    // Read back at once with the navigator's own reader, so nothing is written that it could not
    // use. A failed write leaves an empty reading, which the test below refuses as well.
    const auto back =
        corner ? map::readCornerFile(*corner, size->width(), size->height()) : map::CornerReading{};
    if (!back.complete) {
        r.error = QStringLiteral(
                      "the edges (top %1, bottom %2, left %3, right %4) cannot be written in a corner file")
                      .arg(e.top)
                      .arg(e.bottom)
                      .arg(e.left)
                      .arg(e.right);
        return r;
    }
    // The edges as the file holds them, after its rounding, and not the fitted ones.
    r.edges = back.edges;

    // The navigator finds the corner file by the bitmap path's last four characters.
    const QString base = r.bitmapPath.left(r.bitmapPath.size() - BitmapSuffix.size());
    // Cutting off the suffix by length is right because only a bitmap's path gets this far.
    r.cornerPath = base + QStringLiteral(".des");
    // Found in another case too, so that "MAP.DES" counts as the corner file of "map.bmp".
    const QString existing =
        findInFolder(QFileInfo(r.cornerPath).absoluteDir(), QFileInfo(r.cornerPath).fileName());
    if (!existing.isEmpty() && !options.overwrite) {
        r.error = QStringLiteral("%1 is there already; --force replaces it").arg(existing);
        return r;
    }
    // The file is replaced under its present spelling; a second one differing only in case would
    // leave two candidates for one bitmap.
    if (!existing.isEmpty())
        r.cornerPath = existing;
    QString reason;
    if (!platform::writeWholeFile(r.cornerPath, *corner, &reason)) {
        r.error = QStringLiteral("cannot write %1: %2").arg(r.cornerPath, reason);
        return r;
    }
    // Notices accompany a map that has been written; they do not turn it into a failure.
    QStringList notices;
    // Each axis has two unknowns, scale and offset, which two points settle completely, so a
    // residual of zero says nothing about the map here.
    if (r.fit.points == 2)
        notices << QStringLiteral("two points cannot show a rotation or another projection: the fit is exact "
                                  "whatever the map is; check a third place on the map");
    const QString dbm = findInFolder(QFileInfo(r.cornerPath).absoluteDir(),
                                     QFileInfo(base).fileName() + QStringLiteral(".dbm"));
    if (!dbm.isEmpty())
        notices << QStringLiteral(
                       "%1 is there too: LAAD reads it before the .des (the map search uses the .des)")
                       .arg(dbm);
    r.notice = notices.join(QStringLiteral("; "));
    return r;
}

} // namespace mapimport
