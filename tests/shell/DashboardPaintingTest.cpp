// The dashboard repaints only where its needles were and are; what is on
// the screen must stay what a full repaint would show.

#include "ScreenGrab.h"
#include "TestApplication.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/dashboard/DashboardNeedles.h"

#include <gtest/gtest.h>

TEST(DashboardPainting, TheScreenShowsWhatAFullRepaintWouldAsTheNeedlesMove)
{
    testApplication();
    QWidget window;
    window.resize(400, 300);
    auto* dashboard = new shell::Dashboard(&window);
    dashboard->setGeometry(0, 0, 400, 300);
    ASSERT_TRUE(shownOnScreen(window));

    const auto show = [&](int speed, int course) {
        dashboard->drawNeedles(shell::speedNeedleEnd(shell::speedNeedleAngle(speed)),
                               shell::compassNeedleEnd(shell::compassNeedleAngle(course)));
        settle();
        return differingPixels(onScreen(*dashboard), freshlyPainted(*dashboard));
    };
    dashboard->drawInitialNeedles(shell::speedNeedleEnd(shell::speedNeedleAngle(0)),
                                  shell::compassNeedleEnd(shell::compassNeedleAngle(0)));
    settle();
    EXPECT_EQ(differingPixels(onScreen(*dashboard), freshlyPainted(*dashboard)), 0) << "as the window opens";
    // Small steps, a needle swung across the dial, both at once, the same
    // again, and round past north.
    const struct {
        int speed, course;
    } steps[] = {{0, 0}, {1, 2}, {3, 5}, {120, 5}, {0, 185}, {60, 90}, {60, 90}, {61, 359}, {62, 1}};
    for (const auto& step : steps)
        EXPECT_EQ(show(step.speed, step.course), 0) << step.speed << " " << step.course;
}
