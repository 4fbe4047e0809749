#pragma once
// The two kinds of point the marker has: a pixel of the map bitmap, and the
// screen pixel where its cross is drawn. They are different types so that
// one is never taken for the other; the map view converts between them.

#include <QSize>

namespace map {

// A pixel of the bitmap: the column counted from 0, the row from 1.
struct BitmapPoint {
    int x = 0;
    int y = 0;
    bool operator==(const BitmapPoint&) const = default;
};

// A pixel of the main window, where the cross is drawn.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// The inside of the map picture begins at this screen pixel: a scrolled or
// centred view puts its bitmap points relative to it.
inline constexpr ScreenPoint PictureInsideOrigin{202, 30};
// A fix on a map that does not move is put relative to the picture's outer
// frame instead, as the navigator always drew it: its cross sits 7 pixels
// right of and 29 above where the scrolled view would put the same point.
inline constexpr ScreenPoint StillMapOrigin{209, 1};
// The play-back of the route log and the track display put their points
// 7 and 3 pixels left of a live fix on a map that does not move.
inline constexpr ScreenPoint RoutePlayStillMapOrigin{202, 1};
inline constexpr ScreenPoint TrackStillMapOrigin{206, 1};

// A bitmap point scaled onto the whole map as the picture shows it at the
// zoomed size, relative to origin; halves to even.
ScreenPoint onStillMap(BitmapPoint point, QSize mapSize, QSize zoomedMapSize,
                       ScreenPoint origin = StillMapOrigin);

} // namespace map
