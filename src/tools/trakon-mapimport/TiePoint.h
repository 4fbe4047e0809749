#pragma once
// A point that another program's calibration ties to a position: a pixel of
// the bitmap and its latitude and longitude.
//
// Pixels count as the corner file counts them, from the bitmap's top-left
// border: x 0 is the left border and x = width the right border, so a
// pixel's centre is at x + 0.5. Degrees are decimal, north and east positive.

#include <QString>

namespace mapimport {

struct TiePoint {
    QString name; // as the calibration names it ("Point03", "top-left corner")
    double x = 0, y = 0;
    double latitude = 0, longitude = 0;
};

// What reading a calibration gives: its points, or why none.
struct CalibrationError {
    QString text;
};

} // namespace mapimport
