/*
 * Scales a bitmap pixel to the zoomed map and shifts it by origin; an empty bitmap size returns
 * origin, which avoids dividing by zero.
 */
#include "navigator/map/MarkerPoint.h"

#include "text/TextRules.h"

namespace map {

ScreenPoint onStillMap(BitmapPoint point, QSize mapSize, QSize zoomedMapSize, ScreenPoint origin)
{
    if (mapSize.isEmpty())
        return origin;
    const auto scaled = [](int value, int size, int zoomed, int start) {
        // Pixel 250 of 1000, zoomed to 600 from 209, gives 359.
        return int(text::roundToInteger(double(value) / size * zoomed + start));
    };
    return {scaled(point.x, mapSize.width(), zoomedMapSize.width(), origin.x),
            scaled(point.y, mapSize.height(), zoomedMapSize.height(), origin.y)};
}

} // namespace map
