/*
 * Finds the box by measuring the outline's width at evenly spaced latitudes and trying pairs of
 * these levels as bottom and top. The common width is narrowed as the top rises, and each
 * candidate is snapped onto the grid before its area is compared, so the winner is the largest of
 * the boxes as they will be written. The functions share no state, and give nothing instead of a
 * box without width or height.
 */
#include "CoveredBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace mapimport {

namespace {

// Latitudes at which the outline's width is measured: a box's top and
// bottom are chosen among them (before snapping onto the grid).
constexpr int Levels = 400;
constexpr double OnTheLine = 1e-6; // of a grid step
constexpr double DegreesToRadians = std::numbers::pi / 180;

double gridUp(double degrees)
{
    // Without the tolerance, a product such as 3000.0000000001 for 0.5 degrees would be rounded up
    // to step 3001 and lose a whole step.
    return std::ceil(degrees * CornerGridStepsPerDegree - OnTheLine) / CornerGridStepsPerDegree;
}

double gridDown(double degrees)
{
    return std::floor(degrees * CornerGridStepsPerDegree + OnTheLine) / CornerGridStepsPerDegree;
}

// Where the outline crosses the latitude: its westernmost and easternmost
// crossing, or an empty span when it does not.
std::pair<double, double> span(const std::vector<QPointF>& outline, double latitude)
{
    // With no crossing the span stays inverted, west above east, which ends the search over tops
    // in largestCoveredBox.
    double west = std::numeric_limits<double>::infinity(), east = -west;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const QPointF& p = outline[i];
        const QPointF& q = outline[(i + 1) % outline.size()];
        // Both ends count, so the lowest and highest levels still find the vertices they only
        // touch.
        if ((p.y() <= latitude && latitude <= q.y()) || (q.y() <= latitude && latitude <= p.y())) {
            // An edge from (10, 50) to (12, 54) crosses latitude 51 at 10 + 1/4 * 2 = 10.5.
            const double longitude =
                p.y() == q.y() ? p.x() : p.x() + (latitude - p.y()) / (q.y() - p.y()) * (q.x() - p.x());
            if (p.y() == q.y()) {
                west = std::min({west, p.x(), q.x()});
                east = std::max({east, p.x(), q.x()});
            } else {
                west = std::min(west, longitude);
                east = std::max(east, longitude);
            }
        }
    }
    return {west, east};
}

} // namespace

std::optional<GeoBounds> snappedInward(const GeoBounds& box)
{
    const GeoBounds snapped{gridUp(box.west), gridUp(box.south), gridDown(box.east), gridDown(box.north)};
    // Written as a negation so that a NaN edge is refused too.
    if (!(snapped.west < snapped.east && snapped.south < snapped.north))
        return std::nullopt;
    return snapped;
}

std::optional<GeoBounds> intersection(const GeoBounds& a, const GeoBounds& b)
{
    const GeoBounds both{std::max(a.west, b.west), std::max(a.south, b.south), std::min(a.east, b.east),
                         std::min(a.north, b.north)};
    if (!(both.west < both.east && both.south < both.north))
        return std::nullopt;
    return both;
}

std::optional<GeoBounds> largestCoveredBox(const std::vector<QPointF>& outline)
{
    if (outline.size() < 3)
        return std::nullopt;
    double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
    for (const QPointF& p : outline) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return std::nullopt;
        lowest = std::min(lowest, p.y());
        highest = std::max(highest, p.y());
    }
    std::vector<double> latitude(Levels + 1);
    std::vector<std::pair<double, double>> spans(Levels + 1);
    for (int i = 0; i <= Levels; ++i) {
        latitude[i] = lowest + (highest - lowest) * i / Levels;
        spans[i] = span(outline, latitude[i]);
    }
    // Between two levels a convex outline is widest at one of them, so the
    // narrowest of the levels' spans bounds the whole band.
    std::optional<GeoBounds> best;
    double bestArea = 0;
    for (int bottom = 0; bottom < Levels; ++bottom) {
        double west = spans[bottom].first, east = spans[bottom].second;
        // Further tops can only narrow the width, so the loop ends once none is left.
        for (int top = bottom + 1; top <= Levels && west < east; ++top) {
            west = std::max(west, spans[top].first);
            east = std::min(east, spans[top].second);
            const auto box = snappedInward({west, latitude[bottom], east, latitude[top]});
            // A band too thin for one grid step may still fit with a higher top, hence no break
            // here.
            if (!box)
                continue;
            const double area = (box->east - box->west) * (box->north - box->south) *
                                std::cos((box->north + box->south) / 2 * DegreesToRadians);
            if (area > bestArea) {
                bestArea = area;
                best = box;
            }
        }
    }
    return best;
}

} // namespace mapimport
