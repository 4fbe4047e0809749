#pragma once
// A georeferenced raster of any kind GDAL reads (a GeoTIFF in its national
// grid, a nautical chart, MBTiles, a GeoPackage, a picture with a world
// file, a tile cache) made into maps of the navigator: bitmaps with their
// corner files (".des", the one the map database indexes).
//
// The source is warped to WGS 84 latitude/longitude onto the largest box
// it covers wholly whose edges lie on the corner file's grid, so that the
// corner file's linear frame is exactly the warp's: a position the
// navigator places lands on the pixel GDAL gives for it. A source larger
// than one bitmap becomes overlapping sheets of the map-sheet grid; so does
// a source across the equator or the zero meridian (a corner file holds one
// hemisphere letter an axis). Memory is that of one sheet and GDAL's block
// cache, whatever the source's size.
//
// Nothing is written when the source is refused (see GdalSource), covers
// no whole box, would give more pixels than MaxImportPixels, or when a
// bitmap or corner file of the result is there already (unless overwrite).

#include "CoveredBox.h"
#include "GdalSource.h"

#include "navigator/map/CornerFile.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace mapimport {

// One bitmap of at most this many pixels a side; larger sources become sheets.
inline constexpr int LargestSingleSide = 6000;
// The sheets of the map-sheet grid: a cell's side and the neighbours' overlap.
inline constexpr int SheetCellPixels = 2400;
inline constexpr int SheetOverlapPixels = 400;
// More pixels than this in all (a side of 32768) is refused with the size:
// import a part with a box.
inline constexpr qint64 MaxImportPixels = qint64(1) << 30;
// Points a side of the grid over which exactness is measured.
inline constexpr int ExactnessGridSide = 11;

struct RasterImportOptions {
    QString source; // a file GDAL reads, or the text of a raster description
    bool sourceIsDescription = false;
    std::optional<TiePointReference> reference; // instead of the source's own georeference
    QString folder;                             // where the maps go (host path, must exist)
    QString name;                               // the bitmap's base name; sheets add their column and row
    QString title;                              // line 1 of the corner files
    std::optional<GeoBounds> bbox;              // only this part (signed degrees)
    std::vector<int> bands; // GDAL band numbers for grey or red, green, blue; empty: by the source
    bool overwrite = false;
    std::function<void(const QString&)> progress; // a line of progress, now and then
};

struct WrittenMap {
    QString bitmapPath, cornerPath;
    QSize size;
    map::MapEdges edges; // as the navigator reads them from the written corner file
    int bitsPerPixel = 0;
    // Largest distance in bitmap pixels between where the corner file puts
    // a position and where GDAL's transform of the source puts it in the
    // warped bitmap, over a grid of points.
    double largestDistance = 0;
};

struct RasterImportResult {
    QString error; // empty when every map was written
    QString coordinateSystem;
    QSize sourceSize;
    double metresPerPixel = 0; // on the ground, at the middle of the result
    std::vector<WrittenMap> maps;
    QStringList notes; // what the user should know although it worked
};

RasterImportResult importRaster(const RasterImportOptions& options);

} // namespace mapimport
