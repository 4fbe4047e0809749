#pragma once
// Real geography for the demo maps, from Debian's GMT with its GSHHG
// coastline, river and border database: shorelines (sea coasts and lake
// shores), rivers and canals, national borders as longitude/latitude
// polylines, and a land/water grid to tell land from water when filling.
//
// GMT's output for one region never changes, so it is kept in a cache
// folder and GMT runs only when the cache lacks it.

#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

namespace install {

// A region in decimal degrees, east and north positive.
struct GeoBox {
    double west = 0, east = 0, south = 0, north = 0;
};

struct GeoLine {
    int level = 0;               // GSHHG level: shore 1 coast, 2 lake...; river 1 major ... 10
    std::vector<QPointF> points; // x longitude, y latitude
};

// Land (1) or water (0) per cell of a regular grid, rows from the north.
struct LandGrid {
    GeoBox box;
    double cell = 0; // degrees a side
    int columns = 0, rows = 0;
    std::vector<unsigned char> land;

    // Land at a position; positions outside the grid count as water.
    bool isLand(double lon, double lat) const;
};

struct Geography {
    std::vector<GeoLine> shores, rivers, borders;
    LandGrid landGrid;
};

// The geography of box, from the cache folder or else from GMT (written to
// the cache for next time). Nothing, with the reason in error, when GMT is
// missing or fails.
std::optional<Geography> loadGeography(const GeoBox& box, const QString& cacheFolder, QString* error);

} // namespace install
