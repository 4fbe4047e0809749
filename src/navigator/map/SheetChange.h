#pragma once
// Whether the map the automatic map search found continues the one shown:
// a neighbouring sheet of the same scale (as a set of sheets cut from one
// survey, or drawn by a map-sheet tool, has them). Then the view keeps its
// zoom level, and with it the moving map, instead of dropping to the whole
// sheet. Pure: edges and bitmap sizes in, the answer out.

#include "navigator/map/CornerFile.h"

#include <QSize>

namespace map {

// How far the degrees a pixel of two maps may differ, on each axis, for
// them to be of one scale: sheets laid on a grid differ by the rounding of
// their edges, a few pixels in thousands.
inline constexpr double SameScaleTolerance = 0.02;

// True when both maps have pixels of one size (within SameScaleTolerance on
// each axis) and their frames overlap or touch.
bool continuesMap(const MapEdges& shown, QSize shownSize, const MapEdges& found, QSize foundSize);

} // namespace map
