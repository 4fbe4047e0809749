/*
 * Checks the radar's geometry as data: the figure functions return lists of strokes, so lines and
 * circles are compared by their points and colours and nothing is painted. The colour of a line
 * tells which part of the figure it belongs to, so the helpers filter the mixed list by kind and
 * then by colour, and the tests count and index what is left. The tests share the centre point and
 * these helpers, but no changing state.
 */
#include "navigator/shell/radar/RadarFigure.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

template <typename T> std::vector<T> strokesOf(const std::vector<RadarStroke>& strokes)
{
    std::vector<T> out;
    for (const auto& stroke : strokes)
        if (const auto* s = std::get_if<T>(&stroke))
            out.push_back(*s);
    return out;
}

// Keeps the drawing order, so index n in the result is the nth line of that colour whatever is
// drawn in between; the tests rely on this when they index ticks and edges.
std::vector<RadarLine> linesIn(const std::vector<RadarStroke>& strokes, const QColor& colour)
{
    std::vector<RadarLine> out;
    for (const auto& line : strokesOf<RadarLine>(strokes))
        if (line.colour == colour)
            out.push_back(line);
    return out;
}

const QPoint C(300, 250);

} // namespace

TEST(RadarFigure, CentreRoundsHalvesToEven)
{
    struct Row {
        QSize inside;
        QPoint centre;
        const char* reason;
    };
    // 571 and 569 together pin the rule: rounding halves up would turn 284.5 into 285, and cutting
    // off would turn 285.5 into 285.
    const Row rows[] = {
        {{570, 510}, {285, 255}, "even sizes halve exactly"},
        {{571, 511}, {286, 256}, "285.5 and 255.5 go to the even neighbours 286 and 256"},
        {{569, 509}, {284, 254}, "284.5 and 254.5 go to the even neighbours 284 and 254"},
        {{1, 3}, {0, 2}, "0.5 goes to 0, 1.5 to 2"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(radarCentre(row.inside), row.centre) << row.reason;
}

TEST(RadarFigure, DialTicksRingsAndWedge)
{
    const auto dial = radarDial(C);

    const auto minor = linesIn(dial, QColor(0, 0, 0));
    ASSERT_EQ(minor.size(), 73u) << "every 5 degrees from 0 to 360, both ends included";
    // Index n stands for 5n degrees. These ticks run from radius 175 to 181: 250 + 175 = 425 and
    // 250 + 181 = 431.
    EXPECT_EQ(minor[0], (RadarLine{{300, 425}, {300, 431}, QColor(0, 0, 0)})) << "angle 0 points down";
    EXPECT_EQ(minor[18], (RadarLine{{125, 250}, {119, 250}, QColor(0, 0, 0)})) << "90 degrees points left";

    const auto major = linesIn(dial, QColor(100, 0, 0));
    ASSERT_EQ(major.size(), 37u) << "every 10 degrees";
    // The ten-degree ticks lie further out, from radius 187 to 195: 250 - 187 = 63 and 250 - 195 =
    // 55.
    EXPECT_EQ(major[18], (RadarLine{{300, 63}, {300, 55}, QColor(100, 0, 0)})) << "180 degrees points up";

    const auto rings = strokesOf<RadarCircle>(dial);
    ASSERT_EQ(rings.size(), 6u);
    for (std::size_t i = 0; i < rings.size(); ++i)
        EXPECT_EQ(rings[i], (RadarCircle{C, 25 * int(i + 1), QColor(0, 90, 0)}));

    const auto wedge = linesIn(dial, QColor(0, 200, 0));
    ASSERT_EQ(wedge.size(), 961u) << "1 to 25 degrees in steps of 0.025";
    EXPECT_EQ(wedge.front(), (RadarLine{C, radarPoint(C, 1, 175), QColor(0, 200, 0)}));
    EXPECT_EQ(wedge.back(), (RadarLine{C, radarPoint(C, 25, 175), QColor(0, 200, 0)}));
    // Literal numbers here, because the other expectations call radarPoint themselves: 226.04
    // becomes 226 and 408.60 becomes 409.
    EXPECT_EQ(radarPoint(C, 25, 175), QPoint(226, 409)) << "300 - 175 sin 25, 250 + 175 cos 25";
}

TEST(RadarFigure, SweepStepsDrawBothEdgesRingsAndSpokes)
{
    struct Row {
        int step;
        double angle;
        bool spokes;
        bool time;
        const char* reason;
    };
    // The angle is 1 + step / 2 degrees, so step 18 stands at 10.
    const Row rows[] = {
        {0, 1.0, false, false, "the first step at 1 degree"},
        {1, 1.5, false, false, "half a degree further"},
        {8, 5.0, true, false, "5 degrees: a fifth-degree step draws the spokes"},
        {18, 10.0, true, true, "10 degrees: spokes, and the clock and centre dot"},
        {718, 360.0, true, true, "the full circle"},
        {720, 361.0, false, false, "the last step at 361 degrees"},
    };
    for (const auto& row : rows) {
        const auto strokes = radarSweepStep(C, row.step);
        const auto leading = linesIn(strokes, QColor(0, 200, 0));
        const auto trailing = linesIn(strokes, QColor(0, 120, 0));
        ASSERT_EQ(leading.size(), 4u) << row.reason;
        ASSERT_EQ(trailing.size(), 4u) << row.reason;
        // The leading edge runs 24 degrees ahead; at step 720 that is 385 degrees, the same
        // direction as 25.
        const QPoint lead = radarPoint(C, row.angle + 24, 175);
        const QPoint trail = radarPoint(C, row.angle, 175);
        // Each edge is four lines from the centre to a 2 x 2 block of pixels, compared in this
        // order.
        const QPoint offsets[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(leading[i].from, C) << row.reason;
            EXPECT_EQ(leading[i].to, lead + offsets[i]) << row.reason;
            EXPECT_EQ(trailing[i].to, trail + offsets[i]) << row.reason;
        }
        EXPECT_EQ(strokesOf<RadarCircle>(strokes).size(), 6u) << row.reason;
        EXPECT_EQ(linesIn(strokes, QColor(0, 100, 0)).size(), row.spokes ? 12u : 0u) << row.reason;
        EXPECT_EQ(sweepStepShowsTime(row.step), row.time) << row.reason;
    }
}
