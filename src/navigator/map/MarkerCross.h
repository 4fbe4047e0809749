#pragma once
// The position cross: a horizontal and a vertical arm through the marker
// (screen pixels), the centre pixel left open, every pixel with a lighter
// twin one pixel up and left. For size S the arms reach 15·S + 4 pixels to
// the left and above and 15·S + 5 to the right and below. An arm is drawn
// only where its pixel lies strictly inside the picture (screen columns
// 202 < x < inside width + 202, rows 30 < y < inside height + 30) and the
// other coordinate of the marker does too.

#include <QColor>
#include <QPoint>
#include <QSize>
#include <vector>

namespace map {

inline const QColor CrossColour(100, 0, 100);
inline const QColor CrossTwinColour(220, 0, 220);
// The cross of a position that is no longer the position now (the receiver
// went quiet): the same shape in greys.
inline const QColor OldCrossColour(96, 96, 96);
inline const QColor OldCrossTwinColour(200, 200, 200);

struct CrossPixel {
    QPoint at;   // screen pixel in CrossColour
    QPoint twin; // at - (1, 1), in CrossTwinColour
    bool operator==(const CrossPixel&) const = default;
};

// The cross's pixels, horizontal arm first, each arm from left or top.
std::vector<CrossPixel> crossPixels(QPoint marker, int size, QSize inside);

} // namespace map
