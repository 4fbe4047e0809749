/*
 * Walks two arms through the marker and collects the pixels that pass the bounds tests; nothing is
 * painted here.
 */
#include "navigator/map/MarkerCross.h"

#include "navigator/map/MarkerPoint.h"

namespace map {

std::vector<CrossPixel> crossPixels(QPoint marker, int size, QSize inside)
{
    const auto insideX = [&](int x) {
        return PictureInsideOrigin.x < x && x < inside.width() + PictureInsideOrigin.x;
    };
    const auto insideY = [&](int y) {
        return PictureInsideOrigin.y < y && y < inside.height() + PictureInsideOrigin.y;
    };
    const int arm = 30 * size + 10;
    // Size 2 gives arm 70 and centre 35, so offsets run from -34 to +35.
    const int centre = 15 * size + 5;
    std::vector<CrossPixel> pixels;
    // The twin needs no test: the strict lower bounds admit column 203 and row 31 at least,
    // leaving it at 202 and 30.
    const auto add = [&](int x, int y) { pixels.push_back({QPoint(x, y), QPoint(x - 1, y - 1)}); };
    if (insideY(marker.y())) {
        for (int i = 1; i <= arm; ++i) {
            const int x = marker.x() + i - centre;
            if (i != centre && insideX(x))
                add(x, marker.y());
        }
    }
    if (insideX(marker.x())) {
        for (int i = 1; i <= arm; ++i) {
            const int y = marker.y() + i - centre;
            if (i != centre && insideY(y))
                add(marker.x(), y);
        }
    }
    return pixels;
}

} // namespace map
