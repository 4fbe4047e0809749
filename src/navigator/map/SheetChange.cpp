/*
 * Divides each map's extent by its bitmap size to compare scales per axis, then tests the two
 * frames for overlap.
 */
#include "navigator/map/SheetChange.h"

#include <cmath>

namespace map {

bool continuesMap(const MapEdges& shown, QSize shownSize, const MapEdges& found, QSize foundSize)
{
    // Keeps zero sizes out of the divisions below.
    if (shownSize.isEmpty() || foundSize.isEmpty())
        return false;
    const auto alike = [](double a, double b) {
        // The tolerance is relative to the shown map: 0.0010 accepts about 0.00098 to 0.00102.
        // Reversed or equal edges give no positive scale and never match.
        return a > 0 && b > 0 && std::abs(a - b) <= SameScaleTolerance * a;
    };
    const bool sameScale =
        alike((shown.top - shown.bottom) / shownSize.height(),
              (found.top - found.bottom) / foundSize.height()) &&
        alike((shown.right - shown.left) / shownSize.width(), (found.right - found.left) / foundSize.width());
    // Touching counts: sheets cut edge to edge are neighbours too.
    const bool meet = found.bottom <= shown.top && shown.bottom <= found.top && found.left <= shown.right &&
                      shown.left <= found.right;
    return sameScale && meet;
}

} // namespace map
