#include "navigator/map/ZoomGeometry.h"

#include "text/TextRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace map {

namespace {

int down(double value)
{
    return int(text::intOf(value));
}

} // namespace

int nearestPixel(double value)
{
    // NaN would pass through clamp unchanged, so it is taken out before the cast to int.
    if (std::isnan(value))
        return 0;
    const double limit = std::numeric_limits<int>::max();
    return int(text::roundToInteger(std::clamp(value, -limit, limit)));
}

int zoomFactor(int level)
{
    return 1 << level;
}

ZoomClip zoomClip(int level, int mapWidth, int mapHeight)
{
    if (level <= 0)
        return {mapWidth, mapHeight, mapWidth, mapHeight};
    const double f = zoomFactor(level);
    return {down(mapWidth / f), down(mapHeight / f), down(mapWidth * (f - 1) / f),
            down(mapHeight * (f - 1) / f)};
}

int centredScroll(int marker, int mapSize, int level, int maximum)
{
    if (level <= 0)
        return 0;
    // The term taken off is half the visible side: 1000 pixels at level 2 show 250, so marker 600
    // scrolls to 600 - 125 = 475.
    const int h = nearestPixel(marker - mapSize / double(zoomFactor(level + 1)));
    if (h < 0)
        return 0;
    if (h > maximum)
        return maximum;
    return h;
}

qint64 floorDivide(qint64 value, qint64 by)
{
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

int zoomedStart(int clipStart, int clipLength, int inside)
{
    if (clipLength <= 0)
        return 0;
    // Exact: the product is a whole number well within a double's
    // precision, and a quotient that is no half lies too far from one to
    // be rounded onto it.
    return nearestPixel(double(clipStart) * inside / clipLength);
}

int markerOnScreen(double place, int clipStart, int clipLength, int inside, int origin)
{
    if (clipLength <= 0)
        return origin;
    const double limit = std::numeric_limits<int>::max();
    const double screen =
        std::floor(place * inside / clipLength) - zoomedStart(clipStart, clipLength, inside) + origin;
    return std::isnan(screen) ? origin : int(std::clamp(screen, -limit, limit));
}

int bitmapUnderPicture(int onPicture, int clipStart, int clipLength, int inside)
{
    if (inside <= 0)
        return clipStart;
    // How far the picture stands from the clip's own start, in bitmap pixels.
    const double standsOff =
        double(zoomedStart(clipStart, clipLength, inside)) * clipLength / inside - clipStart;
    return nearestPixel(double(onPicture) / inside * clipLength + standsOff) + clipStart;
}

} // namespace map
