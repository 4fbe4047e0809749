#include "NodeLocationIndex.h"

#include <osmium/index/index.hpp>

#include <algorithm>
#include <limits>
#include <numeric>

namespace mapsheets {

void NodeLocationIndex::reserve(std::size_t nodes)
{
    locations_.reserve(nodes);
    steps_.reserve(nodes);
    blocks_.reserve(nodes / BlockNodes + 1);
}

void NodeLocationIndex::append(osmium::unsigned_object_id_type id, osmium::Location location)
{
    const std::uint32_t node = std::uint32_t(locations_.size());
    const bool fresh = blocks_.empty() || node - blocks_.back().firstNode >= BlockNodes ||
                       id - lastId_ > std::numeric_limits<std::uint16_t>::max();
    if (fresh)
        blocks_.push_back({id, node});
    steps_.push_back(fresh ? 0 : std::uint16_t(id - lastId_));
    locations_.push_back(location);
    lastId_ = id;
}

void NodeLocationIndex::set(osmium::unsigned_object_id_type id, osmium::Location location)
{
    if (!locations_.empty() && id <= lastId_) {
        // Out of order (or twice): a block of its own, until sort().
        inOrder_ = false;
        blocks_.push_back({id, std::uint32_t(locations_.size())});
        steps_.push_back(0);
        locations_.push_back(location);
        lastId_ = id;
        return;
    }
    append(id, location);
}

osmium::Location NodeLocationIndex::get_noexcept(osmium::unsigned_object_id_type id) const noexcept
{
    const auto after =
        std::upper_bound(blocks_.begin(), blocks_.end(), id,
                         [](osmium::unsigned_object_id_type i, const Block& b) { return i < b.firstId; });
    if (after == blocks_.begin())
        return osmium::Location{};
    const Block& block = *(after - 1);
    const std::uint32_t end = after == blocks_.end() ? std::uint32_t(locations_.size()) : after->firstNode;
    osmium::unsigned_object_id_type at = block.firstId;
    for (std::uint32_t node = block.firstNode; node < end; ++node) {
        at += steps_[node];
        if (at == id)
            return locations_[node];
        if (at > id)
            break;
    }
    return osmium::Location{};
}

osmium::Location NodeLocationIndex::get(osmium::unsigned_object_id_type id) const
{
    const osmium::Location location = get_noexcept(id);
    if (!location)
        throw osmium::not_found{id};
    return location;
}

std::size_t NodeLocationIndex::used_memory() const
{
    return locations_.capacity() * sizeof(osmium::Location) + steps_.capacity() * sizeof(std::uint16_t) +
           blocks_.capacity() * sizeof(Block);
}

void NodeLocationIndex::clear()
{
    locations_ = {};
    steps_ = {};
    blocks_ = {};
    lastId_ = 0;
    inOrder_ = true;
}

void NodeLocationIndex::sort()
{
    if (inOrder_)
        return;
    std::vector<std::pair<osmium::unsigned_object_id_type, osmium::Location>> nodes;
    nodes.reserve(locations_.size());
    for (size_t b = 0; b < blocks_.size(); ++b) {
        const std::uint32_t end =
            b + 1 < blocks_.size() ? blocks_[b + 1].firstNode : std::uint32_t(locations_.size());
        osmium::unsigned_object_id_type id = blocks_[b].firstId;
        for (std::uint32_t node = blocks_[b].firstNode; node < end; ++node)
            nodes.emplace_back(id += steps_[node], locations_[node]);
    }
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    clear();
    reserve(nodes.size());
    for (const auto& [id, location] : nodes)
        // Of a node given twice, the later one counts.
        if (locations_.empty() || id != lastId_)
            append(id, location);
        else
            locations_.back() = location;
}

} // namespace mapsheets
