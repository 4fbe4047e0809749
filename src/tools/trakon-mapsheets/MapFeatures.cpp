/*
 * Answers questions about a feature from the position of its kind in the enum or by unpacking its
 * record from the start.
 */
#include "MapFeatures.h"

namespace mapsheets {

bool isArea(FeatureKind kind)
{
    // Relies on the enum's order: a kind inserted between these two becomes an area.
    return kind >= FeatureKind::Farmland && kind <= FeatureKind::Building;
}

bool isRoad(FeatureKind kind)
{
    return kind >= FeatureKind::Path && kind <= FeatureKind::Motorway;
}

QString nameOf(const MapFeatures& m, const Feature& f)
{
    return f.named ? PackedFeatures::Reader(m.packed, f.record, f.bounds.min).text() : QString();
}

QString refOf(const MapFeatures& m, const Feature& f)
{
    if (!f.numbered)
        return {};
    PackedFeatures::Reader r(m.packed, f.record, f.bounds.min);
    // The name is stored before the number and must be read past first.
    if (f.named)
        r.text();
    return r.text();
}

std::vector<FixedPoint> pointsOf(const MapFeatures& m, const Feature& f)
{
    std::vector<FixedPoint> points;
    visitPoints(
        m, f, [&points](FixedPoint p) { points.push_back(p); }, [] {});
    return points;
}

} // namespace mapsheets
