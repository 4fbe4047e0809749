// The box a source covers wholly, on the corner file's grid of 1/6000
// degree: outlines with the box each must give.

#include "tools/trakon-mapimport/CoveredBox.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mapimport;

namespace {

// One hundredth of a minute: 60 minutes times 100 gives 6000 steps to the degree.
constexpr double Step = 1.0 / 6000;

// Lays evenly spaced points along each edge, so that a slanting edge is known between its corners
// too. Each edge leaves its end corner to the next one, and the modulo closes the ring: four
// corners give 200 points, none of them twice.
std::vector<QPointF> ring(std::initializer_list<QPointF> corners, int samples = 50)
{
    std::vector<QPointF> points(corners);
    std::vector<QPointF> dense;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (int k = 0; k < samples; ++k)
            dense.push_back(points[i] +
                            (points[(i + 1) % points.size()] - points[i]) * (double(k) / samples));
    return dense;
}

// Multiplying by 6000 seldom gives an exact whole number in binary, hence the small margin, a
// millionth of a step.
bool onGrid(double degrees)
{
    return std::abs(degrees * 6000 - std::round(degrees * 6000)) < 1e-6;
}

TEST(CoveredBox, OutlinesGiveTheLargestBoxInsideThemOnTheGrid)
{
    struct Row {
        std::vector<QPointF> outline;
        GeoBounds expected;
        double within; // degrees
        const char* why;
    };
    // The second row in steps: the west edge 5.30001 is 31800.06 and moves up to 31801, the north
    // edge 52.39999 is 314399.94 and moves down to 314399. East and south move by less than a
    // step, onto 6.0 and 52.08. Slanting outlines are allowed two steps.
    const Row rows[] = {
        {ring({{5.3, 52.4}, {6.0, 52.4}, {6.0, 52.08}, {5.3, 52.08}}),
         {5.3, 52.08, 6.0, 52.4},
         1e-12,
         "edges on the grid already (52.4 x 6000 is not quite whole in binary) stay where they are"},
        {ring({{5.30001, 52.39999}, {6.00001, 52.39999}, {6.00001, 52.07999}, {5.30001, 52.07999}}),
         {5.3 + Step, 52.08, 6.0, 52.4 - Step},
         1e-9,
         "edges off the grid move inward to the next step"},
        {ring({{-34.92, -7.95}, {-34.82, -7.951}, {-34.821, -8.04}, {-34.921, -8.041}}),
         {-34.92, -8.04, -34.821, -7.951},
         2 * Step,
         "a map in UTM, slightly turned, south and west"},
        {ring({{0, 1}, {1, 0}, {0, -1}, {-1, 0}}),
         {-0.5, -0.5, 0.5, 0.5},
         2 * Step,
         "a square turned by 45 degrees: the square of half its diagonal"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const auto box = largestCoveredBox(row.outline);
        ASSERT_TRUE(box);
        EXPECT_NEAR(box->west, row.expected.west, row.within);
        EXPECT_NEAR(box->south, row.expected.south, row.within);
        EXPECT_NEAR(box->east, row.expected.east, row.within);
        EXPECT_NEAR(box->north, row.expected.north, row.within);
        for (double edge : {box->west, box->south, box->east, box->north})
            EXPECT_TRUE(onGrid(edge)) << edge;
    }
}

TEST(CoveredBox, LessThanAStepOrABrokenOutlineGivesNoBox)
{
    // In steps this outline runs from 31800.06 to 31800.6. No grid line lies between, so snapping
    // inward would put west beyond east.
    EXPECT_FALSE(
        largestCoveredBox(ring({{5.30001, 52.0}, {5.30010, 52.0}, {5.30010, 52.1}, {5.30001, 52.1}})));
    EXPECT_FALSE(largestCoveredBox({}));
    EXPECT_FALSE(largestCoveredBox(ring({{5, 52}, {6, std::nan("")}, {6, 53}})));
    // Two boxes apart have no box in common, and the narrow one below loses its width in snapping.
    EXPECT_FALSE(intersection({0, 0, 1, 1}, {2, 2, 3, 3}));
    EXPECT_FALSE(snappedInward({5.00001, 52, 5.00010, 53}));
}

} // namespace
