/*
 * Uses GDAL to read the coordinate system of an OziExplorer calibration file and to move tie
 * points from its own latitude/longitude to WGS 84 or to map coordinates. calibrationSystem comes
 * first and keeps the system as WKT text; pointsOnWgs84 and pointsProjected pass that text to
 * moved, which builds new GDAL handles on each call. A system or point that GDAL cannot handle
 * comes back as a CalibrationError naming the map's datum and projection.
 */
#include "CalibrationSystem.h"

#include "GdalSource.h"

#include <QStringList>

#include <cpl_conv.h>
#include <cpl_string.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <utility>

namespace mapimport {

namespace {

// Sole owner of a GDAL handle. It can be moved but not copied, since two owners would destroy the
// same handle twice.
struct Crs {
    OGRSpatialReferenceH h = nullptr;
    explicit Crs(OGRSpatialReferenceH handle) : h(handle) {}
    ~Crs()
    {
        if (h)
            OSRDestroySpatialReference(h);
    }
    Crs(Crs&& other) noexcept : h(std::exchange(other.h, nullptr)) {}
    Crs(const Crs&) = delete;
    Crs& operator=(const Crs&) = delete;
};

Crs fromWkt(const QString& wkt)
{
    Crs crs(OSRNewSpatialReference(nullptr));
    QByteArray text = wkt.toUtf8();
    // The import moves this pointer forward through the text, so it gets a pointer of its own
    // while text keeps the buffer alive.
    char* p = text.data();
    OSRImportFromWkt(crs.h, &p);
    // Fixes the order as longitude, latitude. Otherwise GDAL may follow the system's official
    // order, often latitude first, and x and y would be swapped.
    OSRSetAxisMappingStrategy(crs.h, OAMS_TRADITIONAL_GIS_ORDER);
    return crs;
}

CalibrationError unusable(const OziMap& map, const QString& why)
{
    return CalibrationError{
        QStringLiteral("the map's datum \"%1\" and projection \"%2\" cannot be transformed "
                       "to WGS 84 latitude/longitude: %3")
            .arg(map.datum, map.projection, why)};
}

// Each point's (longitude, latitude) through the transformation from the
// map's own latitude/longitude to target.
std::variant<std::vector<QPointF>, CalibrationError>
moved(const std::vector<TiePoint>& points, const CalibrationSystem& system, const OziMap& map, bool toWgs84)
{
    GdalMessages messages;
    const Crs own = fromWkt(system.wkt);
    // Takes only the geographic part of the map's system, so the points are read as degrees on the
    // map's own datum even when the map is projected.
    Crs from(OSRCloneGeogCS(own.h));
    OSRSetAxisMappingStrategy(from.h, OAMS_TRADITIONAL_GIS_ORDER);
    const Crs to = toWgs84 ? fromWkt(wgs84Wkt()) : fromWkt(system.wkt);
    OGRCoordinateTransformationH t = OCTNewCoordinateTransformation(from.h, to.h);
    if (!t)
        return unusable(map, messages.failures());
    std::vector<QPointF> result;
    bool ok = true;
    for (const TiePoint& p : points) {
        double x = p.longitude, y = p.latitude;
        // A transformation can report success and still yield an infinite value, hence the
        // isfinite checks. After the first failure no further point is transformed, and the result
        // is dropped below.
        ok = ok && OCTTransform(t, 1, &x, &y, nullptr) && std::isfinite(x) && std::isfinite(y);
        result.emplace_back(x, y);
    }
    // t has no owning wrapper, so it is released here, ahead of both returns; a return from inside
    // the loop would leak it.
    OCTDestroyCoordinateTransformation(t);
    if (!ok)
        return unusable(map, messages.failed() ? messages.failures()
                                               : QStringLiteral("a point is off the projection"));
    return result;
}

} // namespace

std::variant<CalibrationSystem, CalibrationError> calibrationSystem(const QByteArray& mapFile,
                                                                    const OziMap& map)
{
    GdalMessages messages;
    // Removing the carriage returns lets files with DOS and with Unix line ends split into the
    // same lines.
    const QStringList lines = QString::fromLatin1(mapFile).remove(u'\r').split(u'\n');
    std::vector<QByteArray> bytes;
    std::vector<const char*> pointers;
    for (const QString& line : lines)
        bytes.push_back(line.toLatin1());
    for (const QByteArray& line : bytes)
        pointers.push_back(line.constData());
    // GDAL expects a list of C strings ended by a null pointer. The pointers borrow from bytes,
    // which must stay unchanged until the import is done.
    pointers.push_back(nullptr);
    Crs crs(OSRNewSpatialReference(nullptr));
    if (OSRImportFromOzi(crs.h, pointers.data()) != OGRERR_NONE)
        return unusable(map,
                        messages.failed() ? messages.failures() : QStringLiteral("GDAL does not know them"));
    char* wkt = nullptr;
    OSRExportToWkt(crs.h, &wkt);
    CalibrationSystem system{QString::fromUtf8(wkt), OSRIsGeographic(crs.h) != 0};
    // GDAL allocated this string; it is freed only after QString has made its copy.
    CPLFree(wkt);
    return system;
}

std::variant<std::vector<TiePoint>, CalibrationError>
pointsOnWgs84(const std::vector<TiePoint>& points, const CalibrationSystem& system, const OziMap& map)
{
    auto positions = moved(points, system, map, true);
    if (auto* e = std::get_if<CalibrationError>(&positions))
        return *e;
    // Starts from a copy, so names and pixels stay with their points and only the degrees are
    // replaced.
    std::vector<TiePoint> result = points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        result[i].longitude = std::get<std::vector<QPointF>>(positions)[i].x();
        result[i].latitude = std::get<std::vector<QPointF>>(positions)[i].y();
    }
    return result;
}

std::variant<std::vector<QPointF>, CalibrationError>
pointsProjected(const std::vector<TiePoint>& points, const CalibrationSystem& system, const OziMap& map)
{
    // The result keeps the order of points, so entry i belongs to point i.
    return moved(points, system, map, false);
}

} // namespace mapimport
