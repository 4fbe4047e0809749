#pragma once
// Where each node of an extract lies, by its id, in about 10 bytes a
// node: its location (two 32-bit fixed-point coordinates, 8 bytes) and
// its id as the step from the id before it (2 bytes), in blocks of up to
// BlockNodes nodes that each keep their first id. An extract gives its
// nodes in the order of their ids, spread over billions (a country's are
// some 80 apart on average), so the steps fit in 16 bits; a larger step
// starts a new block. A location is found by the block (a binary search)
// and the steps within it.
//
// Nodes given out of order are kept and put in order by sort(), as the
// location handler asks before the first way.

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
    std::size_t size() const override { return locations_.size(); }
    std::size_t used_memory() const override;
    void clear() override;
    void sort() override;

private:
    struct Block {
        osmium::unsigned_object_id_type firstId;
        std::uint32_t firstNode; // into locations_ and steps_
    };
    void append(osmium::unsigned_object_id_type id, osmium::Location location);

    std::vector<osmium::Location> locations_;
    std::vector<std::uint16_t> steps_; // 0 for a block's first node
    std::vector<Block> blocks_;
    osmium::unsigned_object_id_type lastId_ = 0;
    bool inOrder_ = true;
};

} // namespace mapsheets
