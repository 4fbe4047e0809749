#pragma once
// The sheets a region is drawn on: a grid of map sheets whose edges a
// corner file holds exactly, with square pixels and overlapping neighbours.
// Pure: a region and a scale in, the sheets out.
//
// A corner file writes its edges in hundredths of minutes, so every edge
// lies on a grid step of 1/6000 degree. The sheets of a scale are laid out
// on cells fixed on the globe, counted from the equator and the zero
// meridian (the same region gives the same sheets on every run, and no
// sheet reaches across the equator, the zero meridian or 180 degrees,
// where a corner file would need two hemisphere letters). Each cell is
// square on the ground; its sheet reaches half the overlap beyond it on
// every side, so at the moment the map search changes sheets the position
// lies well inside the new one. A sheet at the region's border is its
// whole cell too: all sheets of a scale have about one size, so that the
// navigator's zoom levels, which stretch a whole bitmap, show them at one
// scale. Pixels are square on the ground at the sheet's middle latitude,
// to within half a pixel over its width.

#include "navigator/map/CornerFile.h"

#include <QString>
#include <vector>

namespace mapwriting {

// The corner file's grid: steps a degree.
inline constexpr int GridStepsPerDegree = 6000;
// Sheets end here: beyond, the meridians crowd together and a sheet of
// square pixels gets absurdly tall.
inline constexpr double FarthestLatitude = 85;
// Metres on the ground a degree of latitude (a sphere of the earth's mean
// radius, 6371.0088 km).
inline constexpr double MetresPerDegree = 111195.08;

// A region in signed decimal degrees. A west edge east of the east edge is
// a region across 180 degrees: it is laid out as its two parts.
struct GeoBox {
    double west = 0, south = 0, east = 0, north = 0;
    bool operator==(const GeoBox&) const = default;
};

struct SheetScale {
    double metresPerPixel = 5; // on the ground
    int cellPixels = 2400;     // a cell's side
    int overlapPixels = 400;   // how far neighbouring sheets overlap
    QChar letter = u'S';       // the first letter of the sheets' names
};

struct Sheet {
    int column = 0, row = 0; // in the layout: from the west, from the north
    map::MapEdges edges;     // signed degrees, each a whole number of grid steps
    int width = 0, height = 0;
    QString name; // "S0304": letter, column and row (three digits each in a large layout)
};

struct SheetLayout {
    std::vector<Sheet> sheets; // row by row from the north, each row from the west
    QString error;             // why there are none: the region cannot be laid out
};

// The sheets whose cells reach into region at scale. Refused: a region not within
// -180..180 and -85..85 degrees (the message names the limit), an empty
// region, and more than 999 columns or rows.
SheetLayout layOutSheets(const GeoBox& region, const SheetScale& scale);

// Where a position lies on a sheet, as the corner file's frame places it:
// x from the left edge, y from the top edge, in pixels (the top-left pixel
// covers 0..1 on both axes).
struct SheetPoint {
    double x = 0, y = 0;
};
SheetPoint sheetPixel(const Sheet& sheet, double latitude, double longitude);

} // namespace mapwriting
