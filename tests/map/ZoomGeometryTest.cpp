/*
 * Checks the zoom arithmetic against worked numbers: how much of the bitmap a level shows and how
 * far it scrolls, then the scroll that centres a marker and where that marker lands on the screen.
 */
#include "navigator/map/ZoomGeometry.h"

#include <gtest/gtest.h>

using namespace map;

TEST(ZoomGeometry, ZoomTableClipsAndScrollMaxima)
{
    struct Row {
        int level;
        int width, height;
        ZoomClip clip;
        const char* reason;
    };
    // The maximum is rounded by itself, not taken as size minus clip: 481 at level 3 gives 60 and
    // 420, together 480.
    const Row rows[] = {
        {0, 1000, 800, {1000, 800, 1000, 800}, "level 0: the whole bitmap"},
        {1, 1000, 800, {500, 400, 500, 400}, "half of each side"},
        {2, 1000, 800, {250, 200, 750, 600}, "a quarter; the rest is the scroll range"},
        {5, 1000, 800, {31, 25, 968, 775}, "1/32, rounded down"},
        {3, 640, 481, {80, 60, 560, 420}, "481 / 8 = 60.1 and 481 x 7 / 8 = 420.9, both down"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(zoomClip(row.level, row.width, row.height), row.clip) << row.reason;
}

TEST(ZoomGeometry, CentringClampsToTheScrollRangeAndConvertsToTheScreen)
{
    struct Row {
        int marker, mapSize, level, inside, origin;
        int scroll;
        int screen;
        const char* reason;
    };
    // h is the marker less half the clip, kept within 0 and the maximum. For 990 it is 990 - 125 =
    // 865, cut to 750; then 4 x 240 / 1000 x 790 + 202 = 960.4 gives 960.
    const Row rows[] = {
        {500, 1000, 0, 790, 202, 0, 597, "level 0: no scrolling, the middle of the picture"},
        {100, 1000, 2, 790, 202, 0, 518,
         "h = 100 - 125 is negative: 0, then nearest(4 x 100 / 1000 x 790 + 202)"},
        {990, 1000, 2, 790, 202, 750, 960, "h = 865 above 750: the maximum, then with (990 - 750)"},
        {790, 800, 2, 679, 30, 600, 675, "the vertical bar the same way, from row 30"},
        {500, 1000, 2, 790, 202, 375, 597, "a free scroll puts the marker in the middle"},
        {375, 1000, 1, 790, 202, 125, 597, "h = 375 - 250"},
    };
    for (const auto& row : rows) {
        // Each row tests one side, so mapSize stands in for both and the horizontal maximum also
        // serves the vertical bar.
        const int maximum = zoomClip(row.level, row.mapSize, row.mapSize).horizontalMaximum;
        const int scroll = centredScroll(row.marker, row.mapSize, row.level, maximum);
        EXPECT_EQ(scroll, row.scroll) << row.reason;
        EXPECT_EQ(markerOnScreen(row.marker, scroll, maximum, row.level, row.mapSize, row.inside, row.origin),
                  row.screen)
            << row.reason;
    }
}
