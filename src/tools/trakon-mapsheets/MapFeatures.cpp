#include "MapFeatures.h"

#include <algorithm>

namespace mapsheets {

bool isArea(FeatureKind kind)
{
    return kind >= FeatureKind::Farmland && kind <= FeatureKind::Building;
}

bool isRoad(FeatureKind kind)
{
    return kind >= FeatureKind::Path && kind <= FeatureKind::Motorway;
}

void FixedBox::extend(FixedPoint p)
{
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
}

} // namespace mapsheets
