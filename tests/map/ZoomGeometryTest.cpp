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
        double place; // bitmap pixels from the edge
        int mapSize, level, inside, origin;
        int scroll;
        int screen;
        const char* reason;
    };
    const Row rows[] = {
        {500, 1000, 0, 790, 202, 0, 597, "level 0: no scrolling, the middle of the picture"},
        {100, 1000, 2, 790, 202, 0, 518, "h = 100 - 125 is negative: 0, then 100 x 790 / 250 + 202"},
        {990, 1000, 2, 790, 202, 750, 960, "h = 865 above 750: the maximum, then with (990 - 750)"},
        {790, 800, 2, 679, 30, 600, 675, "the vertical bar the same way, from row 30"},
        {500, 1000, 2, 790, 202, 375, 597, "a free scroll puts the marker in the middle"},
        {375, 1000, 1, 790, 202, 125, 596,
         "h = 375 - 250; the picture starts at zoomed pixel 198 (125 x 1.58 = 197.5, to the even one), "
         "the place lies on 592: 592 - 198 + 202"},
        {100.6, 1001, 2, 790, 202, 0, 519,
         "the clip of 250 is what the picture stretches, not a quarter of 1001, and the place's fraction "
         "counts: floor(100.6 x 3.16) + 202"},
        {0.2, 640, 5, 640, 202, 0, 208, "at level 5 a bitmap pixel is 32 screen pixels: 0.2 of one is 6.4"},
    };
    for (const auto& row : rows) {
        const ZoomClip clip = zoomClip(row.level, row.mapSize, row.mapSize);
        const int scroll =
            centredScroll(nearestPixel(row.place), row.mapSize, row.level, clip.horizontalMaximum);
        EXPECT_EQ(scroll, row.scroll) << row.reason;
        EXPECT_EQ(markerOnScreen(row.place, scroll, clip.clipWidth, row.inside, row.origin), row.screen)
            << row.reason;
    }
}

TEST(ZoomGeometry, AClickPointsAtTheBitmapPixelThePictureShowsThere)
{
    // The picture of a clip starts at the whole zoomed pixel nearest the
    // clip's start, up to half a picture pixel from it: a click is read
    // from where the picture stands, so that a click on the cross gives
    // the cross's bitmap pixel back.
    struct Row {
        int onPicture, clipStart, clipLength, inside;
        int bitmap;
        const char* reason;
    };
    const Row rows[] = {
        {394, 125, 500, 790, 375,
         "the picture starts at 198, half a pixel past 197.5: 592 x 500 / 790 = 374.7 (374 from the clip's "
         "own start)"},
        {0, 750, 250, 790, 750, "a clip that starts on a whole zoomed pixel (2370): its start"},
        {395, 0, 1000, 790, 500, "level 0: the middle"},
        {100, 0, 0, 0, 0, "no picture: the clip's start"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(bitmapUnderPicture(row.onPicture, row.clipStart, row.clipLength, row.inside), row.bitmap)
            << row.reason;
    // The round trip: the pixel the cross of a place is drawn on points back
    // at that place's pixel at every start of a level-1 clip.
    for (int start = 0; start < 40; ++start) {
        const int place = start + 250;
        const int screen = markerOnScreen(place + 0.5, start, 500, 790, 0);
        EXPECT_EQ(bitmapUnderPicture(screen, start, 500, 790), place) << "clip from " << start;
    }
}
