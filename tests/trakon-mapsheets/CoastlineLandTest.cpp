// Land and sea from coastlines on a square of 100 x 100 pixels (y down):
// lines across it, bending in it, ending in it, closed in it, half out of
// it and far from it, each with points that must be land and points that
// must be sea.

#include "tools/trakon-mapsheets/CoastlineLand.h"

#include <gtest/gtest.h>

using mapsheets::landWithin;

namespace {

QPolygonF reversed(QPolygonF l)
{
    std::reverse(l.begin(), l.end());
    return l;
}

// An island's outline, anticlockwise on the ground (clockwise on the pixels).
QPolygonF island(QPointF centre, double r)
{
    return QPolygonF({centre + QPointF(-r, 0), centre + QPointF(0, r), centre + QPointF(r, 0),
                      centre + QPointF(0, -r), centre + QPointF(-r, 0)});
}

const QPolygonF EastAt50({{-50, 50}, {150, 50}}); // land to the north: above on the pixels

} // namespace

TEST(CoastlineLand, LandLiesLeftOfTheCoastOnTheGround)
{
    const struct {
        const char* why;
        std::vector<QPolygonF> coast;
        std::vector<QPointF> land, sea;
    } cases[] = {
        {"a coast across, going east: land to the north",
         {EastAt50},
         {{50, 20}, {2, 2}},
         {{50, 80}, {98, 98}}},
        {"the same coast going west: land to the south", {reversed(EastAt50)}, {{50, 80}}, {{50, 20}}},
        {"a coast in two ways, one after the other",
         {QPolygonF({{-50, 50}, {50, 50}}), QPolygonF({{50, 50}, {150, 50}})},
         {{50, 20}},
         {{50, 80}}},
        {"a coast that ends inside, carried on straight",
         {QPolygonF({{30, 50}, {70, 50}})},
         {{5, 20}},
         {{95, 80}}},
        {"north, then east: land west and north of the bend",
         {QPolygonF({{50, 150}, {50, 50}, {150, 50}})},
         {{20, 80}, {80, 20}},
         {{80, 80}}},
        {"a bay reaching north",
         {QPolygonF({{-50, 80}, {40, 80}, {40, 20}, {60, 20}, {60, 80}, {150, 80}})},
         {{20, 50}, {80, 50}, {50, 10}},
         {{50, 50}, {50, 90}}},
        {"an island in the sea", {island({50, 50}, 20)}, {{50, 50}}, {{10, 10}, {90, 90}}},
        {"a sea inside the land", {reversed(island({50, 50}, 20))}, {{10, 10}, {90, 90}}, {{50, 50}}},
        {"an island in a lake in the land",
         {reversed(island({50, 50}, 40)), island({50, 50}, 10)},
         {{3, 3}, {50, 50}},
         {{50, 25}}},
        {"islands half outside, on both sides",
         {island({0, 50}, 30), island({100, 50}, 30)},
         {{10, 50}, {90, 50}},
         {{50, 50}, {50, 5}}},
        {"a coast far to the north: all sea",
         {QPolygonF({{-500, -500}, {600, -500}})},
         {},
         {{50, 50}, {2, 98}}},
        {"a coast far to the south going east: all land",
         {QPolygonF({{-500, 600}, {600, 600}})},
         {{50, 50}},
         {}},
    };
    const QRectF rect(0, 0, 100, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QPainterPath land = landWithin(c.coast, rect);
        for (const QPointF& p : c.land)
            EXPECT_TRUE(land.contains(p)) << p.x() << "," << p.y() << " should be land";
        for (const QPointF& p : c.sea)
            EXPECT_FALSE(land.contains(p)) << p.x() << "," << p.y() << " should be sea";
    }
}
