#pragma once
// Draws a map bitmap in the plain latitude/longitude projection: pixel
// column x is longitude west + x / width * (east - west), pixel row y is
// latitude north - y / height * (north - south). The bitmap's borders are
// exactly the box's edges, so a corner file with the box's corners at the
// bitmap's corners places every pixel right.

#include "GmtGeography.h"

#include <QImage>
#include <QString>
#include <vector>

namespace install {

struct Town {
    const char* name;
    double latitude, longitude;
    bool city; // also shown on overview maps
};

struct MapSheet {
    QString title;
    GeoBox box;
    int width = 0, height = 0;
    bool overview = false; // cities only, coarser grid lines
};

// Land and water filled, lake shores, coasts, rivers and canals, borders,
// towns, a grid of latitude and longitude lines and the title.
QImage renderMap(const Geography& geography, const std::vector<Town>& towns, const MapSheet& sheet);

} // namespace install
