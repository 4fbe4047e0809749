/*
 * Reads an OpenStreetMap extract in two passes: relations alone, to learn which ways form
 * multipolygons and borders, then all objects, with node locations filled into the ways that
 * follow them. Collector sorts objects by their tags, leaves out what misses the region and packs
 * the rest into a MapFeatures. Ways need their nodes read first, so when a node turns up after a
 * way the result is dropped, the objects are sorted in memory and both passes run again. Failures
 * come back as an ExtractError instead of an exception.
 */
#include "ExtractReader.h"

#include "NodeLocationIndex.h"

#include <osmium/area/assembler.hpp>
#include <osmium/area/multipolygon_manager.hpp>
#include <osmium/handler.hpp>
#include <osmium/handler/node_locations_for_ways.hpp>
#include <osmium/io/any_input.hpp>
#include <osmium/object_pointer_collection.hpp>
#include <osmium/osm/object_comparisons.hpp>
#include <osmium/visitor.hpp>

#include <QFileInfo>
#include <cstring>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace mapsheets {

namespace {

// An extract takes at least this many bytes a node (PBF takes 8 to 10, XML
// some 100, compressed XML 10 to 15): the index's list of blocks is
// reserved for the nodes the file can hold, so that it is never copied as
// it grows. Memory the nodes do not fill is never touched.
constexpr qint64 FewestBytesANode = 6;
// Like the PBF figure, these two are set below the usual size of a node: the smaller the divisor,
// the more nodes are reserved for.
constexpr qint64 FewestXmlBytesANode = 60;
constexpr qint64 FewestPackedXmlBytesANode = 8;

// Divides the file's size to bound its count of nodes from above: 600 MB of PBF at 6 bytes gives
// 100 million. Anything not PBF is counted as XML, packed or plain.
qint64 fewestBytesANode(const osmium::io::File& file)
{
    if (file.format() == osmium::io::file_format::pbf)
        return FewestBytesANode;
    return file.compression() == osmium::io::file_compression::none ? FewestXmlBytesANode
                                                                    : FewestPackedXmlBytesANode;
}
using LocationHandler = osmium::handler::NodeLocationsForWays<NodeLocationIndex>;

// Borders drawn: countries and their first divisions (states, provinces).
constexpr int HighestBorderLevel = 4;
// Features this far outside the region still reach onto its sheets' margins.
constexpr double RegionMargin = 0.02;

// A null value matches nothing, so callers can pass a tag lookup directly, without first testing
// that the key is there.
bool is(const char* value, std::initializer_list<const char*> any)
{
    if (!value)
        return false;
    for (const char* v : any)
        if (std::strcmp(value, v) == 0)
            return true;
    return false;
}

// The first match wins, so a way tagged as both a track and a stream is a Track. A highway value
// not listed does not end the search: the railway and waterway tags are still looked at.
std::optional<FeatureKind> lineKind(const osmium::TagList& tags)
{
    using K = FeatureKind;
    if (const char* h = tags["highway"]) {
        if (is(h, {"motorway", "motorway_link"}))
            return K::Motorway;
        if (is(h, {"trunk", "trunk_link"}))
            return K::Trunk;
        if (is(h, {"primary", "primary_link"}))
            return K::Primary;
        if (is(h, {"secondary", "secondary_link"}))
            return K::Secondary;
        if (is(h, {"tertiary", "tertiary_link"}))
            return K::Tertiary;
        if (is(h, {"unclassified", "residential", "living_street", "road", "pedestrian"}))
            return K::Street;
        if (is(h, {"service"}))
            return K::Service;
        if (is(h, {"track"}))
            return K::Track;
        if (is(h, {"footway", "path", "cycleway", "bridleway", "steps"}))
            return K::Path;
    }
    if (is(tags["railway"], {"rail", "light_rail", "narrow_gauge", "preserved"}))
        return K::Railway;
    if (const char* w = tags["waterway"]) {
        if (is(w, {"river"}))
            return K::River;
        if (is(w, {"canal"}))
            return K::Canal;
        if (is(w, {"stream", "ditch", "drain"}))
            return K::Stream;
    }
    return std::nullopt;
}

// The order decides between tags on one object: land use and nature come before buildings, so
// landuse=retail with building=yes gives Industry. A key newly read here must also be added to
// areaFilter(), or areas carrying only that key are never assembled.
std::optional<FeatureKind> areaKind(const osmium::TagList& tags)
{
    using K = FeatureKind;
    const char* landuse = tags["landuse"];
    const char* natural = tags["natural"];
    if (is(natural, {"water"}) || is(tags["waterway"], {"riverbank"}) || is(landuse, {"reservoir", "basin"}))
        return K::Water;
    if (is(landuse, {"forest"}) || is(natural, {"wood"}))
        return K::Forest;
    if (is(landuse, {"residential", "village_green"}))
        return K::BuiltUp;
    if (is(landuse, {"industrial", "commercial", "retail", "railway", "construction"}))
        return K::Industry;
    if (is(landuse, {"farmland", "farm", "orchard", "vineyard", "farmyard", "allotments"}))
        return K::Farmland;
    if (is(landuse, {"meadow", "grass", "recreation_ground", "cemetery"}) ||
        is(natural, {"grassland", "heath", "scrub"}) || is(tags["leisure"], {"park", "pitch", "golf_course"}))
        return K::Grass;
    if (const char* b = tags["building"]; b && !is(b, {"no"}))
        return K::Building;
    return std::nullopt;
}

PlaceRank placeRank(const char* place)
{
    if (is(place, {"city"}))
        return PlaceRank::City;
    if (is(place, {"town"}))
        return PlaceRank::Town;
    if (is(place, {"village"}))
        return PlaceRank::Village;
    if (is(place, {"suburb", "quarter"}))
        return PlaceRank::Suburb;
    if (is(place, {"hamlet"}))
        return PlaceRank::Hamlet;
    if (is(place, {"locality", "neighbourhood"}))
        return PlaceRank::Locality;
    return PlaceRank::None;
}

// 0 stands for no usable level: not an administrative boundary, no admin_level, or one that atoi
// finds no number in. Callers accept levels from 1 up, so 0 is never taken for a border.
int adminLevel(const osmium::TagList& tags)
{
    if (!is(tags["boundary"], {"administrative"}))
        return 0;
    const char* level = tags["admin_level"];
    return level ? std::atoi(level) : 0;
}

FixedPoint fixed(const osmium::Location& l)
{
    return {l.x(), l.y()};
}

// Which ways are borders: members of an administrative boundary relation
// of a country or its first divisions.
class BorderWays : public osmium::handler::Handler {
public:
    // The member ways are collected by id because a border way often carries no boundary tags
    // itself. A way shared by two relations is held once.
    void relation(const osmium::Relation& r)
    {
        const int level = adminLevel(r.tags());
        if (level < 1 || level > HighestBorderLevel)
            return;
        for (const auto& member : r.members())
            if (member.type() == osmium::item_type::way)
                ways.insert(member.ref());
    }
    std::unordered_set<osmium::object_id_type> ways;
};

// Gets nodes and ways straight from the second pass, and areas from the callback collect() gives
// the multipolygon manager. joinCoastlines() must be called after the last way; until then no
// coastline is in the output.
class Collector : public osmium::handler::Handler {
public:
    Collector(MapFeatures& out, const std::optional<mapwriting::GeoBox>& region,
              const std::unordered_set<osmium::object_id_type>& borders)
        : out_(out), borders_(borders)
    {
        if (region) {
            FixedBox box;
            // Across 180 degrees the region is every longitude: its two parts are both kept.
            const bool across = region->west > region->east;
            box.extend({osmium::Location::double_to_fix(across ? -180 : region->west - RegionMargin),
                        osmium::Location::double_to_fix(region->south - RegionMargin)});
            box.extend({osmium::Location::double_to_fix(across ? 180 : region->east + RegionMargin),
                        osmium::Location::double_to_fix(region->north + RegionMargin)});
            // Left unset without a region, and keep() then takes features from anywhere.
            region_ = box;
        }
    }

    void node(const osmium::Node& n)
    {
        ++out_.nodes;
        // A way read before this node may have lacked its location and lost a point, so the whole
        // result is unusable; readExtract() checks the flag after the pass.
        if (sawWay_)
            outOfOrder = true;
        if (!n.location().valid())
            return;
        // Takes in nodes outside the region and nodes without tags too, as this box stands in for
        // the bounds of the whole extract when its header gives none.
        nodeBounds.extend(fixed(n.location()));
        const PlaceRank rank = placeRank(n.tags()["place"]);
        const char* name = n.tags()["name"];
        if (rank == PlaceRank::None || !name)
            return;
        Feature f;
        f.kind = FeatureKind::Place;
        f.rank = rank;
        // Text without a leading number gives 0, and a negative number is raised to 0, as it would
        // otherwise wrap to a huge unsigned population.
        if (const char* p = n.tags()["population"])
            f.population = std::uint32_t(std::max(0L, std::atol(p)));
        const FixedPoint at = fixed(n.location());
        keep(f, name, nullptr, {&at, 1});
    }

    void way(const osmium::Way& w)
    {
        ++out_.ways;
        sawWay_ = true;
        // Coastline is tracked apart from the kind, since a way can be both: one that is also a
        // border is kept here as a Border and again, joined, as a Coastline.
        const bool coast = is(w.tags()["natural"], {"coastline"});
        std::optional<FeatureKind> kind = lineKind(w.tags());
        const int level = adminLevel(w.tags());
        // Borders come after the line kinds, so a river that forms a border stays a River. The
        // way's own tags or its membership in a border relation will do.
        if (!kind && ((level >= 1 && level <= HighestBorderLevel) || borders_.contains(w.id())))
            kind = FeatureKind::Border;
        if (!kind && !coast)
            return;
        points_.clear();
        for (const auto& ref : w.nodes())
            if (ref.location().valid()) // else a node the extract cut off
                points_.push_back(fixed(ref.location()));
        // Fewer than two points make no line. This also ensures that the lines in coast_ have a
        // front and a back for joinCoastlines().
        if (points_.size() < 2)
            return;
        // Copied before any region test: dropping a way outside the region here could break the
        // chain between two that are inside. The joined line is tested instead.
        if (coast)
            coast_.push_back(points_);
        if (!kind)
            return;
        Feature f;
        f.kind = *kind;
        if (keep(f, w.tags()["name"], isRoad(f.kind) ? w.tags()["ref"] : nullptr, points_) && isRoad(f.kind))
            ++out_.roads;
    }

    // Lays the rings one after the other in points_, with their lengths in rings_: an outer ring
    // of 5 points and a hole of 4 give 9 points and {5, 4}.
    void area(const osmium::Area& a)
    {
        const std::optional<FeatureKind> kind = areaKind(a.tags());
        if (!kind)
            return;
        points_.clear();
        rings_.clear();
        const auto ring = [&](const osmium::NodeRefList& nodes) {
            const size_t before = points_.size();
            for (const auto& ref : nodes)
                if (ref.location().valid())
                    points_.push_back(fixed(ref.location()));
            // A ring left with under three points by missing nodes is taken back out, so that the
            // lengths in rings_ still add up to the size of points_.
            if (points_.size() - before >= 3)
                rings_.push_back(std::uint32_t(points_.size() - before));
            else
                points_.resize(before);
        };
        for (const auto& outer : a.outer_rings()) {
            ring(outer);
            for (const auto& inner : a.inner_rings(outer))
                ring(inner);
        }
        if (rings_.empty())
            return;
        Feature f;
        f.kind = *kind;
        keep(f, a.tags()["name"], nullptr, points_, rings_);
    }

    // The coastline's ways joined end to end (where one ends the next
    // begins, in the direction of both: the land stays on the left) into
    // as few lines as the extract allows, closed where they meet again.
    void joinCoastlines()
    {
        // Both halves pass through uint32: a negative y cast straight to 64 bits would fill the
        // upper half with ones and wipe out x.
        const auto key = [](FixedPoint p) {
            return (std::uint64_t(std::uint32_t(p.x)) << 32) | std::uint32_t(p.y);
        };
        // Where two lines start at the same point, emplace keeps the first; the other is not found
        // as a continuation and stays the start of its own line.
        std::unordered_map<std::uint64_t, size_t> byStart;
        for (size_t k = 0; k < coast_.size(); ++k)
            byStart.emplace(key(coast_[k].front()), k);
        std::vector<bool> joined(coast_.size(), false);
        for (size_t k = 0; k < coast_.size(); ++k) {
            if (joined[k])
                continue;
            // Follows the line from its end until nothing begins there or it meets its own start.
            // The order of the ways does not matter: if 2-3 comes before 1-2, it first takes what
            // follows it, and 1-2 later takes that whole line.
            for (;;) {
                const auto next = byStart.find(key(coast_[k].back()));
                if (next == byStart.end() || next->second == k || joined[next->second])
                    break;
                std::vector<FixedPoint>& more = coast_[next->second];
                // The first point of the continuation is skipped, being the same as the last point
                // already here.
                coast_[k].insert(coast_[k].end(), more.begin() + 1, more.end());
                joined[next->second] = true;
                // This start now lies inside a longer line, so nothing may be joined to it any
                // more.
                byStart.erase(next);
            }
        }
        for (size_t k = 0; k < coast_.size(); ++k) {
            if (joined[k])
                continue;
            Feature f;
            f.kind = FeatureKind::Coastline;
            // keep() appends to features, so the coastline just kept is the last one there; its
            // index is recorded only when it was kept.
            if (keep(f, nullptr, nullptr, coast_[k]))
                out_.coastlines.push_back(std::uint32_t(out_.features.size() - 1));
        }
        coast_.clear();
    }

    bool outOfOrder = false;
    FixedBox nodeBounds;

private:
    // Keeps a feature that reaches into the region, its name and number
    // (when not null) and its points in parts (one part when none given).
    bool keep(Feature& f, const char* name, const char* ref, std::span<const FixedPoint> points,
              std::span<const std::uint32_t> parts = {})
    {
        // The bounds must be complete before the region test and the packing, which both use them.
        // The test compares boxes, so a line that bends around the region without entering it is
        // kept too.
        for (const FixedPoint p : points)
            f.bounds.extend(p);
        if (region_ && !region_->intersects(f.bounds))
            return false;
        // A named variable because the span below points at it and needs it to live through the
        // call.
        const std::uint32_t whole = std::uint32_t(points.size());
        f.record =
            out_.packed.add(name, ref, points, parts.empty() ? std::span(&whole, 1) : parts, f.bounds.min);
        f.named = name != nullptr;
        f.numbered = ref != nullptr;
        out_.features.push_back(f);
        return true;
    }

    MapFeatures& out_;
    const std::unordered_set<osmium::object_id_type>& borders_;
    std::optional<FixedBox> region_;
    bool sawWay_ = false;
    // Coastline ways from the whole extract, held until they are joined.
    std::vector<std::vector<FixedPoint>> coast_;
    // The feature being read.
    std::vector<FixedPoint> points_;
    std::vector<std::uint32_t> rings_;
};

osmium::TagsFilter areaFilter()
{
    osmium::TagsFilter filter{false};
    for (const char* key : {"landuse", "natural", "waterway", "leisure", "building"})
        filter.add_rule(true, osmium::TagMatcher{key});
    return filter;
}

// One reading of every object in file order: relations first for the
// multipolygons and borders, then nodes and ways with the locations held.
// feed(bits, handlers...) gives the objects of the kinds in bits.
struct ReadState {
    bool outOfOrder = false;
    FixedBox nodeBounds;
};

// Calls feed twice, so feed must be able to give its objects from the start again. The index and
// the multipolygon data live only for this call; what lasts is in out and in the state returned.
template <typename Feed>
ReadState collect(Feed&& feed, MapFeatures& out, const std::optional<mapwriting::GeoBox>& region,
                  qint64 nodesAtMost)
{
    osmium::area::Assembler::config_type config;
    osmium::area::MultipolygonManager<osmium::area::Assembler> areas{config, areaFilter()};
    BorderWays borders;
    feed(osmium::osm_entity_bits::relation, areas, borders);
    // Needed between the passes: the manager looks up member ways in the second one, and can do so
    // only once all relations are in.
    areas.prepare_for_lookup();

    NodeLocationIndex index;
    index.reserve(size_t(nodesAtMost));
    LocationHandler locations{index};
    // Extracts cut ways at their border, so some nodes are missing. Without this the first such
    // way would throw; with it the location stays invalid and Collector skips that point.
    locations.ignore_errors();
    Collector collector(out, region, borders.ways);
    // Each object goes through the handlers in this order: locations must come first, so that a
    // way's nodes have their coordinates when the collector and the multipolygon manager see it.
    // Finished areas come back in buffers and go to the same collector.
    feed(osmium::osm_entity_bits::all, locations, collector,
         areas.handler([&collector](osmium::memory::Buffer&& buffer) { osmium::apply(buffer, collector); }));
    collector.joinCoastlines();
    return {collector.outOfOrder, collector.nodeBounds};
}

} // namespace

std::variant<MapFeatures, ExtractError> readExtract(const QString& path,
                                                    const std::optional<mapwriting::GeoBox>& region)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return ExtractError{QStringLiteral("%1: no such file").arg(path)};
    const std::string name = QFile::encodeName(path).toStdString();
    try {
        const osmium::io::File file{name};
        MapFeatures out;
        {
            // Asks for no objects, so only the header is read, for its bounding box.
            osmium::io::Reader reader{file, osmium::osm_entity_bits::nothing};
            const osmium::Box box = reader.header().box();
            reader.close();
            if (box.valid()) {
                out.bounds = {box.bottom_left().lon(), box.bottom_left().lat(), box.top_right().lon(),
                              box.top_right().lat()};
                out.hasBounds = true;
            }
        }
        ReadState state = collect(
            [&file](osmium::osm_entity_bits::type bits, auto&... handlers) {
                // A reader gives its objects only once, so each pass opens the file anew. Closing
                // it explicitly lets a late read error be thrown, which the destructor would
                // swallow.
                osmium::io::Reader reader{file, bits, osmium::io::read_meta::no};
                osmium::apply(reader, handlers...);
                reader.close();
            },
            out, region, info.size() / fewestBytesANode(file) + 1);
        if (state.outOfOrder) {
            if (info.size() > LargestUnsortedExtract)
                return ExtractError{
                    QStringLiteral("%1 has ways before their nodes, and is too large to sort here: "
                                   "sort it first (osmium sort %1 -o sorted.osm.pbf)")
                        .arg(path)};
            // The whole file in memory, its objects in the order nodes, ways, relations.
            std::vector<osmium::memory::Buffer> buffers;
            // Holds only pointers into the buffers above, which must therefore outlive the second
            // collect(). Moving a buffer into the vector leaves its objects where they are in
            // memory.
            osmium::ObjectPointerCollection objects;
            {
                osmium::io::Reader reader{file, osmium::io::read_meta::no};
                while (osmium::memory::Buffer buffer = reader.read()) {
                    buffers.push_back(std::move(buffer));
                    osmium::apply(buffers.back(), objects);
                }
                reader.close();
            }
            objects.sort(osmium::object_order_type_id_version{});
            const mapwriting::GeoBox bounds = out.bounds;
            const bool hasBounds = out.hasBounds;
            // The failed attempt has already filled in features and counts, which would otherwise
            // be there twice. Only the header's bounds carry over.
            out = MapFeatures{};
            out.bounds = bounds;
            out.hasBounds = hasBounds;
            state = collect(
                [&objects](osmium::osm_entity_bits::type bits, auto&... handlers) {
                    for (auto it = objects.begin(); it != objects.end(); ++it)
                        if (bits & osmium::osm_entity_bits::from_item_type(it->type()))
                            osmium::apply_item(*it, handlers...);
                    // osmium::apply flushes the handlers by itself, but apply_item does not:
                    // without this the last areas, still in the manager's buffer, would never
                    // reach the collector.
                    osmium::apply_flush(handlers...);
                },
                out, region, info.size() / fewestBytesANode(file) + 1);
        }
        // The header's box takes precedence; the box of the nodes serves only when there is none,
        // turned from fixed-point units back into degrees.
        if (!out.hasBounds && !state.nodeBounds.empty()) {
            const FixedBox& b = state.nodeBounds;
            out.bounds = {b.min.x / FixedPerDegree, b.min.y / FixedPerDegree, b.max.x / FixedPerDegree,
                          b.max.y / FixedPerDegree};
            out.hasBounds = true;
        }
        return out;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, so that running out of memory is not
        // reported as a damaged file.
        return ExtractError{QStringLiteral("not enough memory to read %1").arg(path)};
    } catch (const std::exception& e) {
        return ExtractError{
            QStringLiteral("cannot read %1 (cut off or damaged, or not an OpenStreetMap extract): %2")
                .arg(path, QString::fromLocal8Bit(e.what()))};
    }
}

} // namespace mapsheets
