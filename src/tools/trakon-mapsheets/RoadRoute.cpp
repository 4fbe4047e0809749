/*
 * Turns the map's drivable features into a graph and finds the quickest path through it with
 * Dijkstra's algorithm. roadRoute() makes a vertex of each distinct position, joins neighbouring
 * points both ways with their driving time, moves the two ends to their nearest vertices and walks
 * back from the goal. The graph is built anew on each call, and each end is found by a scan over
 * all vertices.
 */
#include "RoadRoute.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <queue>
#include <unordered_map>

namespace mapsheets {

namespace {

struct Edge {
    std::uint32_t to;
    double seconds;
    FeatureKind road;
};

double metresBetween(FixedPoint a, FixedPoint b)
{
    // Treats the ground as flat: the longitude difference is shrunk by the cosine of the middle
    // latitude, which at 60 degrees halves it. This suits short pieces and grows inexact over long
    // distances.
    constexpr double Radius = 6371008.8;
    const double toRadians = std::numbers::pi / 180 / FixedPerDegree;
    const double dx = (b.x - a.x) * toRadians * std::cos((a.y + b.y) / 2.0 * toRadians);
    const double dy = (b.y - a.y) * toRadians;
    return Radius * std::hypot(dx, dy);
}

bool driven(FeatureKind kind)
{
    // Takes a range of the enum, so a kind placed between Street and Motorway counts as driven.
    return kind >= FeatureKind::Street && kind <= FeatureKind::Motorway;
}

quint64 key(FixedPoint p)
{
    // By way of quint32, or a negative y would spread its sign bits over x's half.
    return (quint64(quint32(p.x)) << 32) | quint32(p.y);
}

} // namespace

int townSpeed(FeatureKind road)
{
    switch (road) {
    case FeatureKind::Motorway:
        return 100;
    case FeatureKind::Trunk:
        return 80;
    case FeatureKind::Primary:
    case FeatureKind::Secondary:
        return 50;
    case FeatureKind::Tertiary:
        return 40;
    default:
        return 30;
    }
}

std::optional<std::vector<RoutePoint>> roadRoute(const MapFeatures& map, double fromLatitude,
                                                 double fromLongitude, double toLatitude, double toLongitude)
{
    std::unordered_map<quint64, std::uint32_t> vertexAt;
    std::vector<FixedPoint> vertices;
    std::vector<std::vector<Edge>> edges;
    const auto vertex = [&](FixedPoint p) {
        // try_emplace keeps the number a position already has, which is what joins two roads at a
        // shared point.
        const auto [it, added] = vertexAt.try_emplace(key(p), std::uint32_t(vertices.size()));
        if (added) {
            vertices.push_back(p);
            edges.emplace_back();
        }
        return it->second;
    };
    for (const Feature& f : map.features) {
        if (!driven(f.kind))
            continue;
        const double metresPerSecond = townSpeed(f.kind) / 3.6;
        const std::vector<FixedPoint> points = pointsOf(map, f);
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            const FixedPoint a = points[k], b = points[k + 1];
            const std::uint32_t va = vertex(a), vb = vertex(b);
            const double seconds = metresBetween(a, b) / metresPerSecond;
            edges[va].push_back({vb, seconds, f.kind});
            edges[vb].push_back({va, seconds, f.kind});
        }
    }
    if (vertices.empty())
        return std::nullopt;
    const auto nearest = [&](double latitude, double longitude) {
        const FixedPoint p{std::int32_t(std::lround(longitude * FixedPerDegree)),
                           std::int32_t(std::lround(latitude * FixedPerDegree))};
        std::uint32_t best = 0;
        double bestMetres = std::numeric_limits<double>::max();
        for (std::uint32_t v = 0; v < vertices.size(); ++v)
            if (const double m = metresBetween(p, vertices[v]); m < bestMetres) {
                bestMetres = m;
                best = v;
            }
        return best;
    };
    const std::uint32_t start = nearest(fromLatitude, fromLongitude), goal = nearest(toLatitude, toLongitude);

    constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
    std::vector<double> seconds(vertices.size(), std::numeric_limits<double>::infinity());
    std::vector<std::uint32_t> from(vertices.size(), None);
    std::vector<FeatureKind> by(vertices.size(), FeatureKind::Street);
    using Entry = std::pair<double, std::uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    seconds[start] = 0;
    queue.push({0, start});
    while (!queue.empty()) {
        const auto [t, v] = queue.top();
        queue.pop();
        // An entry left from before a shorter time was found: the queue can't lower a time, so a
        // vertex may be in it more than once.
        if (t > seconds[v])
            continue;
        // When the goal comes off the queue its time is final, as no edge takes less than zero
        // seconds.
        if (v == goal)
            break;
        for (const Edge& e : edges[v])
            if (t + e.seconds < seconds[e.to]) {
                seconds[e.to] = t + e.seconds;
                from[e.to] = v;
                by[e.to] = e.road;
                queue.push({seconds[e.to], e.to});
            }
    }
    // The start has no predecessor either, so when both ends fall on one vertex the route is that
    // single point.
    if (goal != start && from[goal] == None)
        return std::nullopt;
    std::vector<RoutePoint> route;
    for (std::uint32_t v = goal; v != None; v = from[v])
        route.push_back({vertices[v].y / FixedPerDegree, vertices[v].x / FixedPerDegree, by[v]});
    std::reverse(route.begin(), route.end());
    // Each point names the road driven after it: the one that led to the next.
    for (size_t k = 0; k + 1 < route.size(); ++k)
        route[k].road = route[k + 1].road;
    return route;
}

} // namespace mapsheets
