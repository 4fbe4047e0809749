/*
 * Fits straight-line relations from map coordinates to bitmap pixels by least squares and measures
 * how far the tie points lie from them. fitAxes ties each pixel axis to one coordinate and solves
 * the lines backwards for the degrees at the bitmap's borders. fitAffine lets both coordinates act
 * on each pixel axis and returns only the quality of the fit. Both work around mean values, refuse
 * points that leave the fit undetermined, and name the point with the largest residual.
 */
#include "AxisFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mapimport {

namespace {

// pixel = offset + scale * degrees, by least squares over the points.
struct Line {
    // offset is the pixel at 0 degrees and scale the pixels per degree, so a pixel turns back into
    // degrees as (pixel - offset) / scale.
    double offset = 0, scale = 0;
    double at(double degrees) const { return offset + scale * degrees; }
};

// The member pointers choose the axis, so one routine serves longitude with x and latitude with y.
// An empty list is refused too: the sums below stay 0.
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
    // With no spread the division below would be by zero. With no covariance the scale would be 0,
    // and fitAxes divides by it.
    if (spread == 0 || covariance == 0)
        return std::nullopt;
    // Degrees 9 and 10 at pixels 100 and 300 give spread 0.5 and covariance 100, so scale 200 and
    // offset 200 - 200 * 9.5 = -1700; at(9) is 100 again.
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
    // The lines solved for the border pixels 0 and width or height. With offset -1700, scale 200
    // and a width of 400, left is 8.5 and right 10.5 degrees. The scales cannot be 0 here, because
    // fitLine refuses that.
    fit.edges.left = -x->offset / x->scale;
    fit.edges.right = (bitmap.width() - x->offset) / x->scale;
    fit.edges.top = -y->offset / y->scale;
    fit.edges.bottom = (bitmap.height() - y->offset) / y->scale;
    for (const auto& p : points) {
        const double residual = std::hypot(p.x - x->at(p.longitude), p.y - y->at(p.latitude));
        // The test for an empty name lets the first point in even when its residual is 0, so a
        // perfect fit still names a point.
        if (residual > fit.largestResidual || fit.worstPoint.isEmpty()) {
            fit.largestResidual = residual;
            fit.worstPoint = p.name;
        }
    }
    return fit;
}

std::variant<AffineFit, CalibrationError> fitAffine(const std::vector<TiePoint>& points,
                                                    const std::vector<QPointF>& coordinates)
{
    const auto refused = CalibrationError{QStringLiteral("the calibration needs three points that do not lie "
                                                         "on one line")};
    // The two lists are matched by index, so their lengths must agree.
    if (points.size() < 3 || coordinates.size() != points.size())
        return refused;
    // Around the points' mean, so that large map coordinates lose no digits.
    QPointF mean;
    for (const QPointF& c : coordinates)
        mean += c / double(coordinates.size());
    double sxx = 0, sxy = 0, syy = 0;
    for (const QPointF& c : coordinates) {
        const QPointF d = c - mean;
        sxx += d.x() * d.x();
        sxy += d.x() * d.y();
        syy += d.y() * d.y();
    }
    const double determinant = sxx * syy - sxy * sxy;
    // 1 - r^2 of the points, in pixels and in the map: near 0 when they
    // lie on one line (a line in the map bends a little in another projection).
    constexpr double OnOneLine = 1e-6;
    // Written as a negated "greater than" so that NaN is refused as well. Points that all share
    // one x or y give 0 > 0 and are also refused.
    if (!(determinant > OnOneLine * sxx * syy))
        return refused;
    double meanX = 0, meanY = 0;
    for (const auto& p : points) {
        meanX += p.x / double(points.size());
        meanY += p.y / double(points.size());
    }
    double pxx = 0, pxy = 0, pyy = 0;
    for (const auto& p : points) {
        pxx += (p.x - meanX) * (p.x - meanX);
        pxy += (p.x - meanX) * (p.y - meanY);
        pyy += (p.y - meanY) * (p.y - meanY);
    }
    // The same test on the pixel side: points well spread on the map may still have been placed on
    // one line in the bitmap.
    if (!(pxx * pyy - pxy * pxy > OnOneLine * pxx * pyy))
        return refused;
    // pixel = mean pixel + p (X - mean X) + q (Y - mean Y), for each axis.
    const auto solve = [&](double TiePoint::*pixel) {
        double meanPixel = 0, bx = 0, by = 0;
        for (const auto& p : points)
            meanPixel += p.*pixel / double(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF d = coordinates[i] - mean;
            bx += d.x() * (points[i].*pixel - meanPixel);
            by += d.y() * (points[i].*pixel - meanPixel);
        }
        // Cramer's rule on the two normal equations; the check above keeps the determinant from
        // being 0. Map points (0,0), (1,0), (0,1) with pixels 0, 100, 0 give p = 100 and q = 0.
        const double p = (bx * syy - by * sxy) / determinant, q = (by * sxx - bx * sxy) / determinant;
        return std::array<double, 3>{meanPixel, p, q};
    };
    const auto x = solve(&TiePoint::x), y = solve(&TiePoint::y);
    AffineFit fit;
    fit.points = int(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF d = coordinates[i] - mean;
        // The coefficients apply to distances from the mean, so d must be centred exactly as in
        // solve. Three points fix the three coefficients of each axis, so their residuals are zero
        // but for rounding; only a fourth point can reveal an error.
        const double residual = std::hypot(points[i].x - (x[0] + x[1] * d.x() + x[2] * d.y()),
                                           points[i].y - (y[0] + y[1] * d.x() + y[2] * d.y()));
        if (residual > fit.largestResidual || fit.worstPoint.isEmpty()) {
            fit.largestResidual = residual;
            fit.worstPoint = points[i].name;
        }
    }
    return fit;
}

} // namespace mapimport
