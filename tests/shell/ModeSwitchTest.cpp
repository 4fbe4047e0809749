// The mode switch: a mode asked for inside a running mode loop starts once
// that loop has returned, never inside it; a stop drops what was asked for.

#include "navigator/shell/modes/ModeSwitch.h"

#include <gtest/gtest.h>

#include <vector>

using shell::Mode;

TEST(ModeSwitch, ModesAskedForInsideALoopRunOneAfterTheOther)
{
    shell::ModeSwitch modes;
    std::vector<Mode> ran;
    int depth = 0, deepest = 0;
    modes.setRunner([&](Mode mode) {
        deepest = std::max(deepest, ++depth);
        ran.push_back(mode);
        // Each loop, while it runs, is asked for the next mode a thousand times.
        if (ran.size() < 3)
            for (int press = 0; press < 1000; ++press)
                modes.start(ran.size() == 1 ? Mode::TrackDisplay : Mode::Navigation);
        --depth;
    });
    modes.start(Mode::Navigation);
    EXPECT_EQ(ran, (std::vector{Mode::Navigation, Mode::TrackDisplay, Mode::Navigation}));
    EXPECT_EQ(deepest, 1);
    EXPECT_FALSE(modes.running());
}

TEST(ModeSwitch, AStopDropsTheModeAskedFor)
{
    shell::ModeSwitch modes;
    std::vector<Mode> ran;
    modes.setRunner([&](Mode mode) {
        ran.push_back(mode);
        if (mode == Mode::RoutePlay) {
            modes.start(Mode::Navigation);
            modes.cancelStart();
        }
    });
    modes.start(Mode::RoutePlay);
    EXPECT_EQ(ran, (std::vector{Mode::RoutePlay}));
    modes.start(Mode::Navigation);
    EXPECT_EQ(ran, (std::vector{Mode::RoutePlay, Mode::Navigation})) << "nothing left over";
}
