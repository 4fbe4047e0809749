#pragma once
// What a sheet shows, read from an extract and kept compact: each feature
// is a kind, its bounds and a packed record of its name, road number and
// points in the extract's own fixed point (1e-7 degree in 32 bits). Areas
// keep their rings one after another (outer and inner alike, filled
// even-odd).

#include "FixedPoint.h"
#include "PackedFeatures.h"

#include "mapwriting/SheetGrid.h"

#include <QString>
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

// 32 bytes: a country has some 15 M of them.
struct Feature {
    FixedBox bounds;                  // of its points; its record's points start from bounds.min
    PackedFeatures::Place record = 0; // into MapFeatures::packed
    std::uint32_t population = 0;
    FeatureKind kind = FeatureKind::Street;
    PlaceRank rank = PlaceRank::None;
    bool named = false;    // its record has a name
    bool numbered = false; // and a road number
};
static_assert(sizeof(Feature) == 32);

// The features grow in blocks (a deque), never copied as they grow: a
// growing array would for a moment take twice the memory of a country's.
struct MapFeatures {
    std::deque<Feature> features;
    PackedFeatures packed;
    std::int64_t nodes = 0; // read from the extract
    std::int64_t ways = 0;
    std::int64_t roads = 0;                // features that are roads
    std::vector<std::uint32_t> coastlines; // into features
    // The extract's own bounds when its header gives them, else those of its nodes.
    mapwriting::GeoBox bounds;
    bool hasBounds = false;
};

// A feature's name and road number; empty for none.
QString nameOf(const MapFeatures& m, const Feature& f);
QString refOf(const MapFeatures& m, const Feature& f);

// Calls point(FixedPoint) for each of a feature's points and endPart()
// after the last point of each part (an area's ring; a line has one).
template <typename Point, typename EndPart>
void visitPoints(const MapFeatures& m, const Feature& f, Point&& point, EndPart&& endPart)
{
    PackedFeatures::Reader r(m.packed, f.record, f.bounds.min);
    if (f.named)
        r.text();
    if (f.numbered)
        r.text();
    for (std::uint32_t part = r.parts(); part > 0; --part) {
        for (std::uint32_t k = r.points(); k > 0; --k)
            point(r.point());
        endPart();
    }
}

// A feature's points, its parts one after another.
std::vector<FixedPoint> pointsOf(const MapFeatures& m, const Feature& f);

} // namespace mapsheets
