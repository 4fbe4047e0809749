// Which found map continues the shown one: a neighbour of the same scale,
// overlapping or edge to edge; not a map of another scale, nor one far away.

#include "navigator/map/SheetChange.h"

#include <gtest/gtest.h>

using namespace map;

TEST(SheetChange, ANeighbourOfTheSameScaleContinuesTheMap)
{
    const MapEdges shown{53, 52, 4, 5};
    const QSize size(640, 480);
    const struct {
        const char* what;
        MapEdges found;
        QSize size;
        bool continues;
    } cases[] = {
        {"overlapping to the east", {53, 52, 4.9, 5.9}, size, true},
        {"edge to edge to the north", {54, 53, 4, 5}, size, true},
        {"diagonal, touching at a corner", {52, 51, 5, 6}, size, true},
        {"a pixel count a thousandth off", {53, 52, 4.9, 5.9}, QSize(641, 480), true},
        {"twice the scale", {53, 52, 4.9, 5.9}, QSize(1280, 960), false},
        {"the same scale, wider by one axis only", {53, 52, 4.9, 6.9}, size, false},
        {"the same scale, far away", {53, 52, 6, 7}, size, false},
        {"no bitmap", {53, 52, 4.9, 5.9}, QSize(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(continuesMap(shown, size, c.found, c.size), c.continues);
    }
    EXPECT_FALSE(continuesMap(shown, QSize(), shown, size)) << "nothing shown yet";
}
