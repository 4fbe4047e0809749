#pragma once
// The transform a corner file holds: each pixel axis linear in one
// coordinate (x in longitude, y in latitude), no rotation. Fitted by least
// squares in pixels over all tie points, so the residual is what a user sees
// on the map: how far the cross would sit from where the calibration put it.

#include "TiePoint.h"

#include "navigator/map/CornerFile.h"

#include <QPointF>
#include <QSize>
#include <variant>
#include <vector>

namespace mapimport {

struct AxisFit {
    map::MapEdges edges;        // signed decimal degrees at the bitmap's borders
    double largestResidual = 0; // pixels, distance from a point to where the fit puts it
    QString worstPoint;         // the name of that point
    int points = 0;
};

// The edges of a north-up bitmap of the given size. Refused (with why) with
// fewer than two different latitudes or longitudes, or when the points put
// north at the bottom or east at the left.
std::variant<AxisFit, CalibrationError> fitAxes(const std::vector<TiePoint>& points, QSize bitmap);

// The fit of a calibration in another projection, or of a picture a warp
// will turn: each pixel axis linear in both map coordinates (rotation and
// shear allowed), by least squares in pixels over the points. coordinates
// holds each point's x and y in the map's system. Refused with fewer than
// three points that are not on one line.
struct AffineFit {
    double largestResidual = 0; // pixels
    QString worstPoint;
    int points = 0;
};
std::variant<AffineFit, CalibrationError> fitAffine(const std::vector<TiePoint>& points,
                                                    const std::vector<QPointF>& coordinates);

} // namespace mapimport
