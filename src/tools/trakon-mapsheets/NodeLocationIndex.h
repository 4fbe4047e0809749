#pragma once
// Where each node of an extract lies, by its id, in some 6 bytes a node:
// blocks of up to BlockNodes nodes, each node the step from the id before
// and its location the step from the location before, in varints (zigzag
// for the location), the first from nothing. An extract gives its nodes
// in the order of their ids (a country's some 80 apart on average), and
// nodes made one after another lie close together (a building's corners,
// a road's bends), so a step takes a byte or two. A location is found by
// the block (a binary search on the blocks' first ids) and the steps
// within it.
//
// Nodes given out of order are kept and put in order by sort(), as the
// location handler asks before the first way.

#include "ByteChunks.h"

#include <osmium/index/map.hpp>
#include <osmium/osm/location.hpp>
#include <osmium/osm/types.hpp>

#include <cstdint>
#include <vector>

namespace mapsheets {

class NodeLocationIndex : public osmium::index::map::Map<osmium::unsigned_object_id_type, osmium::Location> {
public:
    static constexpr std::uint32_t BlockNodes = 64;

    void reserve(std::size_t nodes) override;
    void set(osmium::unsigned_object_id_type id, osmium::Location location) override;
    osmium::Location get(osmium::unsigned_object_id_type id) const override;
    osmium::Location get_noexcept(osmium::unsigned_object_id_type id) const noexcept override;
    std::size_t size() const override { return nodes_; }
    std::size_t used_memory() const override;
    void clear() override;
    void sort() override;

private:
    struct Block {
        osmium::unsigned_object_id_type firstId;
        ByteChunks::Place at;
        std::uint32_t nodes;
    };
    void startBlock(osmium::unsigned_object_id_type id);
    void append(osmium::unsigned_object_id_type id, osmium::Location location);
    // Calls node(id, location) for every node of a block, in its order,
    // until node gives false.
    template <typename Node> void visit(const Block& block, Node&& node) const;

    ByteChunks steps_;
    std::vector<Block> blocks_;
    std::size_t nodes_ = 0;
    osmium::unsigned_object_id_type lastId_ = 0;
    osmium::Location lastLocation_;
    bool inOrder_ = true;
};

} // namespace mapsheets
