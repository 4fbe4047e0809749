/*
 * Reads a world file's six numbers through GDAL and turns a bitmap's corners into tie points with
 * them. readWorldFile refuses numbers that cannot be degrees unless a coordinate system is found
 * beside the file; cornerPoints then applies the transform as it stands, in whatever system that
 * is.
 */
#include "WorldFile.h"

#include "GdalSource.h"

#include <QFileInfo>

#include <gdal.h>

#include <cmath>

namespace mapimport {

namespace {

// A pixel of a degree or more is no map a vehicle drives on: such numbers
// are of another unit.
constexpr double LargestStepDegrees = 1;

} // namespace

std::variant<WorldFile, CalibrationError> readWorldFile(const QString& path)
{
    GdalMessages messages;
    WorldFile w;
    if (!GDALLoadWorldFile(path.toUtf8().constData(), w.transform.data()))
        return CalibrationError{QStringLiteral("the world file does not hold six numbers, one a line")};
    // A NaN would pass the degree checks below, as comparisons with it are false.
    for (const double v : w.transform)
        if (!std::isfinite(v))
            return CalibrationError{QStringLiteral("the world file holds a number out of range")};
    w.systemWkt = coordinateSystemBeside(path);
    const auto& t = w.transform;
    // With a system named, large numbers are welcome: an origin of 500000 is refused only without
    // one.
    if (w.systemWkt.isEmpty() &&
        (std::abs(t[0]) > 180 || std::abs(t[3]) > 90 || std::abs(t[1]) >= LargestStepDegrees ||
         std::abs(t[2]) >= LargestStepDegrees || std::abs(t[4]) >= LargestStepDegrees ||
         std::abs(t[5]) >= LargestStepDegrees))
        return CalibrationError{QStringLiteral("the world file's numbers are not degrees of latitude and "
                                               "longitude, and no .prj beside it names their system")};
    return w;
}

std::vector<TiePoint> cornerPoints(const WorldFile& world, QSize bitmap)
{
    const auto& t = world.transform;
    const auto point = [&t](const char* name, double x, double y) {
        // With the transform {10, 0.001, 0, 50, 0, -0.001} and 1000 x 500 pixels, the bottom-right
        // corner is longitude 11, latitude 49.5.
        return TiePoint{QLatin1String(name), x, y, t[3] + t[4] * x + t[5] * y, t[0] + t[1] * x + t[2] * y};
    };
    // Width and height themselves, not one less: the points are on the border, not at pixel
    // centres.
    const double width = bitmap.width(), height = bitmap.height();
    return {point("top-left corner", 0, 0), point("top-right corner", width, 0),
            point("bottom-left corner", 0, height), point("bottom-right corner", width, height)};
}

} // namespace mapimport
