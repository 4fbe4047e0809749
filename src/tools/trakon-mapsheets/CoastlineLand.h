#pragma once
// Land and sea of a sheet from coastline lines. An extract holds the sea
// only as its coastline: lines with the land on their left as seen on the
// ground (on their right on a sheet, whose y grows downwards). The lines
// that cross the sheet are cut at its edges and joined along the edges,
// walking with the land on the same side, into the land's outlines; lines
// closed within the sheet (islands, and seas inside land) are added as
// they are. A sheet no line crosses is land or sea whole: the side of the
// nearest line tells which.
//
// A line that ends inside the sheet (an extract cuts the coast at its
// border) is carried on straight beyond the sheet's edge.
//
// Pure: lines in a sheet's pixels in, a path to fill out.

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace mapsheets {

// The land within rect, as a path filled by the nonzero rule, from
// coastlines in rect's pixels (y down; a closed line's last point is its
// first). An empty path: all of rect is sea. Nothing to say without lines:
// the caller draws no sea then.
QPainterPath landWithin(const std::vector<QPolygonF>& coastlines, const QRectF& rect);

} // namespace mapsheets
