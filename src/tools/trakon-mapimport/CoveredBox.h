#pragma once
// The largest latitude/longitude box that a source map covers wholly, with
// its edges on the corner file's grid (a corner file writes hundredths of
// minutes: 1/6000 degree), so that the linear frame the corner file holds
// is exactly the box a warp fills. Pure: the source's outline in, a box out.
//
// The outline is the source's border as it lies on the globe: a closed
// ring of (longitude, latitude) points in signed decimal degrees, dense
// enough that a straight line between two of them stays on the border (a
// projected map's border bends only a little between samples).

#include <QPointF>
#include <optional>
#include <vector>

namespace mapimport {

inline constexpr int CornerGridStepsPerDegree = 6000;

// A box in signed decimal degrees; west < east, south < north when it
// holds anything.
struct GeoBounds {
    double west = 0, south = 0, east = 0, north = 0;
    bool operator==(const GeoBounds&) const = default;
};

// The box of largest area (in degrees squared, weighted by the cosine of
// its middle latitude) whose edges lie on the grid and that lies inside the
// outline. Nothing when no box of one grid step fits. For an outline that is
// convex (a rectangle of a projected map, rotated or not) the box lies
// inside it exactly; a border that bulges inward between samples is not seen.
std::optional<GeoBounds> largestCoveredBox(const std::vector<QPointF>& outline);

// The box with its edges moved inward onto the grid; nothing when that
// leaves no step. A value within a millionth of a step of a grid line is
// on it (decimal degrees are rarely exact in binary).
std::optional<GeoBounds> snappedInward(const GeoBounds& box);

// Both boxes' common part; nothing when they do not overlap.
std::optional<GeoBounds> intersection(const GeoBounds& a, const GeoBounds& b);

} // namespace mapimport
