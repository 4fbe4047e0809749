#pragma once
// The current map of the main window: its bitmap's path and pixel size and
// the latitudes and longitudes of its edges (decimal degrees, north and east
// positive). One instance lives as long as the main window.

#include <QString>

namespace map {

struct MapState {
    QString MapPath;      // DOS path of the bitmap; empty until a map is loaded
    double MapTop = 0;    // latitude of the top pixel row
    double MapBottom = 0; // latitude of the bottom edge
    double MapLeft = 0;   // longitude of the left edge
    double MapRight = 0;  // longitude of the right edge
    int MapWidth = 0;     // bitmap size in pixels
    int MapHeight = 0;
    bool MapLoaded = false; // a real map is shown: the idle radar ends for good
    // The edges are the frame of the bitmap shown: set by a corner file that
    // gives four valid edges or by the map search. Without it no position
    // is placed on the bitmap.
    bool MapCalibrated = false;
};

} // namespace map
