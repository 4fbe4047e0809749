/*
 * Keeps node locations as byte steps in ByteChunks, with a list of blocks that says where each run
 * of steps starts. set() adds to the last block or opens a new one, visit() decodes a block from
 * its first id, and both the lookup and sort() read through visit(). A lookup finds its block by
 * binary search, so it needs the blocks in id order: after ids given out of order, sort() must run
 * first.
 */
#include "NodeLocationIndex.h"

#include <osmium/index/index.hpp>

#include <algorithm>

namespace mapsheets {

namespace {

// A node's id step and its two coordinate steps take at most this much.
constexpr std::size_t MostBytesANode = 3 * protozero::max_varint_length;

} // namespace

void NodeLocationIndex::reserve(std::size_t nodes)
{
    blocks_.reserve(nodes / BlockNodes + 1);
}

void NodeLocationIndex::startBlock(osmium::unsigned_object_id_type id)
{
    // Room for a full block is asked for at once: 64 nodes of up to 3 x 10 bytes, 1920 bytes. With
    // the last id set to this id and the last location to 0, 0, the first node's id step is 0 and
    // its location is stored whole.
    blocks_.push_back({id, steps_.open(BlockNodes * MostBytesANode), 0});
    lastId_ = id;
    lastLocation_ = osmium::Location{0, 0};
}

void NodeLocationIndex::append(osmium::unsigned_object_id_type id, osmium::Location location)
{
    steps_.addVarint(id - lastId_);
    steps_.addStep(lastLocation_.x(), location.x());
    steps_.addStep(lastLocation_.y(), location.y());
    ++blocks_.back().nodes;
    ++nodes_;
    lastId_ = id;
    lastLocation_ = location;
}

void NodeLocationIndex::set(osmium::unsigned_object_id_type id, osmium::Location location)
{
    // Id steps are unsigned, so 480 after 500 can't be written as a step.
    if (nodes_ > 0 && id <= lastId_) {
        // Out of order (or twice): a block of its own, until sort().
        inOrder_ = false;
        startBlock(id);
    } else if (blocks_.empty() || blocks_.back().nodes >= BlockNodes) {
        startBlock(id);
    }
    append(id, location);
}

template <typename Node> void NodeLocationIndex::visit(const Block& block, Node&& node) const
{
    const char* at = steps_.at(block.at);
    const char* const end = steps_.endOf(block.at);
    osmium::unsigned_object_id_type id = block.firstId;
    std::int32_t x = 0, y = 0;
    for (std::uint32_t k = 0; k < block.nodes; ++k) {
        id += protozero::decode_varint(&at, end);
        x = readStep(x, &at, end);
        y = readStep(y, &at, end);
        if (!node(id, osmium::Location{x, y}))
            return;
    }
}

osmium::Location NodeLocationIndex::get_noexcept(osmium::unsigned_object_id_type id) const noexcept
{
    // The first block that starts past id; only the one before it can hold id. With blocks from
    // 100 and 900, id 500 is looked for in the first.
    const auto after =
        std::upper_bound(blocks_.begin(), blocks_.end(), id,
                         [](osmium::unsigned_object_id_type i, const Block& b) { return i < b.firstId; });
    if (after == blocks_.begin())
        return osmium::Location{};
    osmium::Location found;
    visit(*(after - 1), [&](osmium::unsigned_object_id_type at, osmium::Location location) {
        if (at == id)
            found = location;
        // Ids don't fall within a block, so decoding stops at id or at the first one past it.
        return at < id;
    });
    return found;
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
    return steps_.bytes() + blocks_.capacity() * sizeof(Block);
}

void NodeLocationIndex::clear()
{
    steps_ = {};
    blocks_ = {};
    nodes_ = 0;
    lastId_ = 0;
    inOrder_ = true;
}

void NodeLocationIndex::sort()
{
    if (inOrder_)
        return;
    std::vector<std::pair<osmium::unsigned_object_id_type, osmium::Location>> nodes;
    nodes.reserve(nodes_);
    for (const Block& block : blocks_)
        visit(block, [&](osmium::unsigned_object_id_type id, osmium::Location location) {
            nodes.emplace_back(id, location);
            return true;
        });
    // Stable, so that of equal ids the one set later stays behind and is the one kept below.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    clear();
    reserve(nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k)
        // Of a node given twice, the later one counts.
        if (k + 1 == nodes.size() || nodes[k + 1].first != nodes[k].first)
            set(nodes[k].first, nodes[k].second);
}

} // namespace mapsheets
