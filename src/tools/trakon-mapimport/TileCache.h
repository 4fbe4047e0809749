#pragma once
// A tile cache of the kind other moving-map programs keep: a folder of
// zoom levels, each a folder of columns, each a folder of rows,
// DIR/z/x/y.png (or .jpg, .jpeg, .webp), 256-pixel tiles of the Web
// Mercator grid with row 0 at the north. GDAL reads it through its tile
// service driver from a local address, offline.
//
// The folder's path goes into the description as a percent-encoded file
// address, so no character of it (blanks, "$", "&", "<") changes what is
// read.

#include "CoveredBox.h"

#include <QString>
#include <variant>

namespace mapimport {

inline constexpr int LargestZoom = 24;

struct TileCache {
    QString description; // what GDAL opens
    int tilesInBox = 0;  // tiles the box touches at the zoom
    int tilesThere = 0;  // of those, the ones in the folder
};

// The description of the cache at zoom for a box (signed degrees). Refused,
// with why: a path that is not a folder, no zoom folder, no tiles of that
// zoom in the box.
std::variant<TileCache, QString> describeTileCache(const QString& folder, int zoom, const GeoBounds& box);

} // namespace mapimport
