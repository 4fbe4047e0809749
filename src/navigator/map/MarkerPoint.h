#pragma once
// The two kinds of point the marker has: a pixel of the map bitmap, and the
// screen pixel where its cross is drawn. They are different types so that
// one is never taken for the other; the map view converts between them.

namespace map {

// A pixel of the bitmap: the column counted from 0, the row from 1.
struct BitmapPoint {
    int x = 0;
    int y = 0;
    bool operator==(const BitmapPoint&) const = default;
};

// A place on the bitmap finer than its pixels: x from its left edge, y
// from its top edge, both in bitmap pixels (the top-left pixel spans
// 0 <= x, y < 1). Where a position lies before it is rounded to a pixel.
struct BitmapPlace {
    double x = 0;
    double y = 0;
    bool operator==(const BitmapPlace&) const = default;
};

// A pixel of the main window, where the cross is drawn.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// The inside of the map picture begins at this screen pixel: every mode
// puts its cross relative to it, on the pixel that shows the position.
inline constexpr ScreenPoint PictureInsideOrigin{202, 30};

} // namespace map
