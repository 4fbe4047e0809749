#include "navigator/map/MarkerPoint.h"

#include "text/TextRules.h"

namespace map {

ScreenPoint onStillMap(BitmapPoint point, QSize mapSize, QSize zoomedMapSize)
{
    if (mapSize.isEmpty())
        return StillMapOrigin;
    const auto scaled = [](int value, int size, int zoomed, int origin) {
        return int(text::roundToInteger(double(value) / size * zoomed + origin));
    };
    return {scaled(point.x, mapSize.width(), zoomedMapSize.width(), StillMapOrigin.x),
            scaled(point.y, mapSize.height(), zoomedMapSize.height(), StillMapOrigin.y)};
}

} // namespace map
