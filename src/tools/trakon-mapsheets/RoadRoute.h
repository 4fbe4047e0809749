#pragma once
// The quickest way by car along an extract's roads, for a drive that
// follows real streets (the demo's simulated receiver drives it). Roads
// join where they share a node, which in the compact features is where
// they share a position. Pure: features in, the route's points out.

#include "MapFeatures.h"

#include <optional>
#include <vector>

namespace mapsheets {

struct RoutePoint {
    double latitude = 0, longitude = 0;
    FeatureKind road = FeatureKind::Street; // the road driven from this point on
};

// The speed a road is driven at in town, km/h.
int townSpeed(FeatureKind road);

// From the road node nearest from to the one nearest to, by the roads a
// car takes (streets up to motorways, one-way or not), quickest by
// townSpeed. Nothing when the two are not joined by roads.
std::optional<std::vector<RoutePoint>> roadRoute(const MapFeatures& map, double fromLatitude,
                                                 double fromLongitude, double toLatitude, double toLongitude);

} // namespace mapsheets
