/*
 * Fits one straight line per pixel axis through the tie points and solves both lines backwards for
 * the coordinates at the bitmap's borders. Fits that run the wrong way are refused first, then
 * each point is measured against both lines to find the one that lies farthest off.
 */
#include "AxisFit.h"

#include <algorithm>
#include <cmath>

namespace mapimport {

namespace {

// pixel = offset + scale * degrees, by least squares over the points.
struct Line {
    double offset = 0, scale = 0;
    double at(double degrees) const { return offset + scale * degrees; }
};

// The member pointers let one routine serve both axes. Longitudes 4 and 6 at pixels 0 and 1000
// have means 5 and 500, spread 2 and covariance 1000, so scale is 500 and offset -2000.
std::optional<Line> fitLine(const std::vector<TiePoint>& points, double TiePoint::*degrees,
                            double TiePoint::*pixel)
{
    double meanDegrees = 0, meanPixel = 0;
    for (const auto& p : points) {
        meanDegrees += p.*degrees;
        meanPixel += p.*pixel;
    }
    meanDegrees /= double(points.size());
    meanPixel /= double(points.size());
    double spread = 0, covariance = 0;
    for (const auto& p : points) {
        spread += (p.*degrees - meanDegrees) * (p.*degrees - meanDegrees);
        covariance += (p.*degrees - meanDegrees) * (p.*pixel - meanPixel);
    }
    // Also catches an empty list, whose spread stays 0 although its means are not numbers. Zero
    // covariance would give scale 0, by which fitAxes divides.
    if (spread == 0 || covariance == 0)
        return std::nullopt;
    const double scale = covariance / spread;
    return Line{meanPixel - scale * meanDegrees, scale};
}

} // namespace

std::variant<AxisFit, CalibrationError> fitAxes(const std::vector<TiePoint>& points, QSize bitmap)
{
    const auto x = fitLine(points, &TiePoint::longitude, &TiePoint::x);
    const auto y = fitLine(points, &TiePoint::latitude, &TiePoint::y);
    if (!x || !y)
        return CalibrationError{QStringLiteral("the calibration needs points at two different latitudes "
                                               "and two different longitudes, at different pixels")};
    // x grows to the east, y to the south on a north-up bitmap.
    if (y->scale > 0)
        return CalibrationError{QStringLiteral("the points put north at the bottom of the bitmap")};
    if (x->scale < 0)
        return CalibrationError{QStringLiteral("the points put east at the left of the bitmap")};

    AxisFit fit;
    fit.points = int(points.size());
    // The line solved for pixel 0: offset -2000 and scale 500 give 4 degrees, and a width of 1000
    // gives 6 at the right.
    fit.edges.left = -x->offset / x->scale;
    fit.edges.right = (bitmap.width() - x->offset) / x->scale;
    fit.edges.top = -y->offset / y->scale;
    fit.edges.bottom = (bitmap.height() - y->offset) / y->scale;
    for (const auto& p : points) {
        const double residual = std::hypot(p.x - x->at(p.longitude), p.y - y->at(p.latitude));
        // The second test names a point even when the fit is exact and no residual rises above 0.
        if (residual > fit.largestResidual || fit.worstPoint.isEmpty()) {
            fit.largestResidual = residual;
            fit.worstPoint = p.name;
        }
    }
    return fit;
}

} // namespace mapimport
