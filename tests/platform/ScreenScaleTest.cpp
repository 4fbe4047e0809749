// The factor a large screen grows the windows by.

#include "platform/desktop/ScreenScale.h"

#include <gtest/gtest.h>

// The rows fit the height divided by 1024, rounded down to a quarter and never below 1: 1440 /
// 1024 = 1.41 gives 1.25.
TEST(ScreenScale, OneUpToTheDesignsHeightThenQuarterSteps)
{
    struct Row {
        QSize screen;
        double scale;
        const char* why;
    };
    const Row rows[] = {
        {{800, 480}, 1.0, "a small screen: the navigator's panel shrinks by itself, never the whole window"},
        {{1024, 768}, 1.0, "the design's size"},
        {{1920, 1080}, 1.0, "just above it: not yet a quarter more"},
        {{1280, 1024}, 1.0, "exactly the design's height"},
        {{2560, 1440}, 1.25, "1440 pixels high"},
        {{3840, 2160}, 2.0, "4K"},
        {{7680, 4320}, 4.0, "8K"},
    };
    // Quarters are exact in a double, so EXPECT_EQ can compare them.
    for (const Row& row : rows)
        EXPECT_EQ(platform::screenScale(row.screen), row.scale) << row.why;
}
