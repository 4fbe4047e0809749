#pragma once
// What a sheet shows, read from an extract and kept compact: each feature
// is a kind, its name and road number, and its points in the extract's
// own fixed point (1e-7 degree in 32 bits), all features' points in one
// array. Areas keep their rings one after another (outer and inner alike,
// filled even-odd).

#include "mapwriting/SheetGrid.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <vector>

namespace mapsheets {

// In the order they are drawn: the sea (from the coastlines), areas,
// water lines, borders, railways, roads from the smallest, then the
// places on top.
enum class FeatureKind : std::uint8_t {
    Coastline, // land on its left; joined into as long lines as the extract allows
    Farmland,
    Grass,
    Forest,
    BuiltUp,
    Industry,
    Water,
    Building,
    Stream,
    River,
    Canal,
    Border,
    Railway,
    Path,
    Track,
    Service,
    Street,
    Tertiary,
    Secondary,
    Primary,
    Trunk,
    Motorway,
    Place,
};
inline constexpr int FeatureKinds = int(FeatureKind::Place) + 1;

bool isArea(FeatureKind kind);
bool isRoad(FeatureKind kind);

// A place's weight: the larger, the more it matters (a city above a town
// above a village; then by population).
enum class PlaceRank : std::uint8_t { None, Locality, Hamlet, Suburb, Village, Town, City };

struct FixedPoint {
    std::int32_t x = 0; // longitude, 1e-7 degree
    std::int32_t y = 0; // latitude
};
inline constexpr double FixedPerDegree = 1e7;

struct FixedBox {
    FixedPoint min{INT32_MAX, INT32_MAX}, max{INT32_MIN, INT32_MIN};
    bool empty() const { return min.x > max.x; }
    void extend(FixedPoint p);
    bool intersects(const FixedBox& o) const
    {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

struct Feature {
    FeatureKind kind = FeatureKind::Street;
    PlaceRank rank = PlaceRank::None;
    std::uint32_t population = 0;
    std::uint32_t firstPoint = 0;
    std::uint32_t points = 0;
    std::uint32_t firstRing = 0; // areas: into MapFeatures::ringSizes
    std::uint32_t rings = 0;
    std::int32_t name = -1; // into MapFeatures::texts
    std::int32_t ref = -1;
    FixedBox bounds;
};

// The features and their points grow in blocks (a deque), never copied as
// they grow: a growing array would for a moment take twice the memory of a
// country's points.
struct MapFeatures {
    std::deque<Feature> features;
    std::deque<FixedPoint> points;
    std::vector<std::uint32_t> ringSizes;
    QStringList texts;
    std::int64_t nodes = 0; // read from the extract
    std::int64_t ways = 0;
    std::int64_t roads = 0;                // features that are roads
    std::vector<std::uint32_t> coastlines; // into features
    // The extract's own bounds when its header gives them, else those of its nodes.
    mapwriting::GeoBox bounds;
    bool hasBounds = false;
};

// The text of a feature's name or number; empty for none.
inline QString textOf(const MapFeatures& m, std::int32_t index)
{
    return index < 0 ? QString() : m.texts[index];
}

} // namespace mapsheets
