#include "navigator/map/ZoomedTiles.h"

#include <gtest/gtest.h>

using namespace map;

TEST(ZoomedTiles, AWalkKeepsTheTilesUsedLatelyWithinTheBudget)
{
    ZoomedTiles tiles;
    const ZoomedTiles::Scale scale{{2000, 1500}, {790, 679}};
    const ZoomedTiles::Scale other{{1000, 750}, {790, 679}};
    tiles.keepForPicture({790, 679});
    const int budget = int(ZoomedTiles::BudgetBytes / (ZoomedTiles::Side * ZoomedTiles::Side * 4));
    // Along a row of the zoomed map far past what the budget holds, each
    // tile marked by its column; the first one looked at again and again.
    tiles.add(scale, {0, 0}).fill(0xff000000u);
    for (int column = 1; column < 3 * budget; ++column) {
        tiles.add(scale, {column, 0}).fill(0xff000000u | QRgb(column));
        ASSERT_NE(tiles.find(scale, {0, 0}), nullptr) << "used at every step, at " << column;
        ASSERT_LE(tiles.count(), budget);
    }
    EXPECT_EQ(tiles.find(scale, {1, 0}), nullptr) << "used longest ago";
    const QImage* last = tiles.find(scale, {3 * budget - 1, 0});
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->pixel(5, 5), 0xff000000u | QRgb(3 * budget - 1));
    EXPECT_EQ(tiles.find(other, {3 * budget - 1, 0}), nullptr) << "another scale has its own tiles";
    EXPECT_EQ(tiles.find({scale.clip, scale.stretch, true}, {3 * budget - 1, 0}), nullptr)
        << "night colours have their own tiles";

    // A picture larger than the budget holds keeps two of its own: 4096 x
    // 2048 shows up to 33 x 17 tiles.
    tiles.keepForPicture({4096, 2048});
    const int twoPictures = 2 * 33 * 17;
    ASSERT_GT(twoPictures, budget);
    for (int column = 0; column < twoPictures + 10; ++column)
        tiles.add(other, {column, 0});
    EXPECT_EQ(tiles.count(), twoPictures);
    EXPECT_NE(tiles.find(other, {10, 0}), nullptr);
    EXPECT_EQ(tiles.find(other, {9, 0}), nullptr);
    tiles.clear();
    EXPECT_EQ(tiles.count(), 0);
}
