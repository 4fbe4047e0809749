#pragma once
// The arithmetic of the map view's zoom: six levels, level n showing 1/2^n
// of the bitmap's width and height, in bitmap pixels and screen pixels.

#include <QtGlobal>

namespace map {

inline constexpr int MaxZoomLevel = 5;

// 2^level.
int zoomFactor(int level);

// A pixel value: nearest whole number, halves to the even neighbour, held
// within the int range (a transform on a degenerate map may run far off).
int nearestPixel(double value);

// The zoom table: clip size and scroll bar maxima at a level.
struct ZoomClip {
    int clipWidth;
    int clipHeight;
    int horizontalMaximum;
    int verticalMaximum;
    bool operator==(const ZoomClip&) const = default;
};
ZoomClip zoomClip(int level, int mapWidth, int mapHeight);

// Scroll value that centres a marker (bitmap pixels) along one axis,
// clamped to 0..maximum; 0 at level 0.
int centredScroll(int marker, int mapSize, int level, int maximum);

// Whole-number division rounded down (towards minus infinity), for zoomed
// pixels left of or above the zoomed map's origin; by is positive.
qint64 floorDivide(qint64 value, qint64 by);

// The zoomed map along one axis: the whole bitmap at the scale a clip of
// clipLength bitmap pixels is stretched to inside picture pixels. Every
// picture of that scale is a part of it that starts at a whole zoomed
// pixel, the one nearest where the clip starts (halves to the even one),
// so two pictures of one scale differ by a move of whole pixels. The
// picture stands at most half a pixel from the clip's own start.
int zoomedStart(int clipStart, int clipLength, int inside);

// The screen pixel along one axis that shows a place on the bitmap
// (bitmap pixels from the edge, BitmapPlace), for a clip of clipLength
// bitmap pixels from clipStart stretched over inside screen pixels from
// origin: the pixel the picture draws it on, wherever the view stands.
int markerOnScreen(double place, int clipStart, int clipLength, int inside, int origin);

// The bitmap pixel nearest the left or top edge of picture pixel
// onPicture (from the inside's edge) of that clip: where a click there
// points.
int bitmapUnderPicture(int onPicture, int clipStart, int clipLength, int inside);

} // namespace map
