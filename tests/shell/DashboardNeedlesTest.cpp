/*
 * Turns speeds and courses into needle lines by pure calculation, with no window needed. A reading
 * becomes a whole-degree angle, the angle an end point on a circle of radius 480 round the
 * needle's centre, and the end point a list of coloured lines. The compass end is rounded to whole
 * units in the same way as the speed end.
 */
#include "navigator/shell/dashboard/DashboardNeedles.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(DashboardNeedles, SpeedNeedleAngleAndEnd)
{
    struct Row {
        int speed;
        int angle;
        QPoint end;
        const char* reason;
    };
    // The angle is Int(speed x 2.05) + 25 and the end is (720 - 480 sin, 650 + 480 cos) of it. For
    // speed 100 that is 204 + 25 = 229 degrees, hence (1082, 335).
    const Row rows[] = {
        {0, 25, {517, 1085}, "standing still points at 25 degrees"},
        {1, 27, {502, 1078}, "Int(2.05) + 25"},
        {50, 127, {337, 361}, "50 x 2.05 is just below 102.5 in binary: Int gives 102"},
        {100, 229, {1082, 335}, "100 x 2.05 is just below 205: Int gives 204"},
        {123, 277, {1196, 708}, "Int(252.15) + 25"},
        {150, 332, {945, 1074}, "the end of the dial"},
        {151, 332, {945, 1074}, "speeds above 150 stay at the end of the dial"},
        {999, 332, {945, 1074}, "the largest speed text"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(speedNeedleAngle(row.speed), row.angle) << row.reason;
        // The end is worked out from the computed angle, not from the row's, so a wrong angle
        // fails here too.
        EXPECT_EQ(speedNeedleEnd(speedNeedleAngle(row.speed)), row.end) << row.reason;
    }
}

TEST(DashboardNeedles, CompassNeedlePointsUpForNorthAndClockwise)
{
    struct Row {
        int course;
        QPoint end;
        const char* reason;
    };
    const Row rows[] = {
        {0, {2100, 170}, "north points straight up"},
        {45, {2439, 311}, "north-east: up and right"},
        {90, {2580, 650}, "east points right"},
        {180, {2100, 1130}, "south points down"},
        {270, {1620, 650}, "west points left"},
        {359, {2092, 170}, "just west of north"},
        {360, {2100, 170}, "a course of 360 is north again"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(compassNeedleEnd(compassNeedleAngle(row.course)), row.end) << row.reason;
}

TEST(DashboardNeedles, LinesWithTheirShadowsAndColours)
{
    const QPoint end(1000, 900);
    // Order counts in the comparison, as a later line is painted over an earlier one. The shadow
    // lies 15 units right and down.
    const std::vector<NeedleLine> speed{
        {{720, 650}, {1000, 900}, QColor(250, 250, 250)},
        {{735, 665}, {1015, 915}, QColor(250, 200, 200)},
    };
    EXPECT_EQ(speedNeedleLines(end), speed);
    EXPECT_EQ(speedNeedleShadow(end), std::vector<NeedleLine>{speed[1]});

    const std::vector<NeedleLine> compass{
        {{2100, 650}, {1000, 900}, QColor(255, 255, 255)},
        {{2100, 665}, {1000, 915}, QColor(250, 200, 200)},
        {{2115, 650}, {1015, 900}, QColor(250, 200, 200)},
        {{2115, 665}, {1015, 915}, QColor(250, 200, 200)},
    };
    EXPECT_EQ(compassNeedleLines(end), compass);
}
