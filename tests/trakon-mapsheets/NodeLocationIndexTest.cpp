// The node-location index against a plain map of the same nodes: ids one
// apart, far apart (beyond a 16-bit step), in long runs over many blocks,
// out of order and given twice; ids between and beyond them are not found.

#include "tools/trakon-mapsheets/NodeLocationIndex.h"

#include <osmium/index/index.hpp>

#include <gtest/gtest.h>

#include <map>

using mapsheets::NodeLocationIndex;

namespace {

osmium::Location locationOf(std::uint64_t id)
{
    return osmium::Location{std::int32_t(id % 3600000000 / 20) - 90000000,
                            std::int32_t(id % 1800000000 / 20)};
}

} // namespace

TEST(NodeLocationIndex, FindsWhatAPlainMapFinds)
{
    const struct {
        const char* why;
        std::vector<std::uint64_t> ids;
    } cases[] = {
        {"ids one apart over many blocks",
         [] {
             std::vector<std::uint64_t> v;
             for (std::uint64_t id = 1; id <= 1000; ++id)
                 v.push_back(id);
             return v;
         }()},
        {"steps of all sizes, some beyond 16 bits",
         [] {
             std::vector<std::uint64_t> v;
             std::uint64_t id = 7;
             for (int k = 0; k < 3000; ++k)
                 v.push_back(id += 1 + (std::uint64_t(k) * 7919) % (k % 50 == 0 ? 5000000 : 65536));
             return v;
         }()},
        {"ids of billions", {10, 11, 4'000'000'000, 4'000'000'001, 12'000'000'000}},
        {"out of order, one given twice", {50, 3, 70000, 4, 9, 3, 1'000'000, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        NodeLocationIndex index;
        std::map<std::uint64_t, osmium::Location> plain;
        for (std::uint64_t id : c.ids) {
            const osmium::Location l = locationOf(id * 31 + plain.size());
            index.set(id, l);
            plain[id] = l;
        }
        index.sort();
        EXPECT_EQ(index.size(), plain.size());
        for (const auto& [id, l] : plain) {
            EXPECT_EQ(index.get_noexcept(id), l) << id;
            for (std::uint64_t other : {id - 1, id + 1})
                if (!plain.contains(other)) {
                    EXPECT_FALSE(index.get_noexcept(other).valid()) << other;
                }
        }
        EXPECT_FALSE(index.get_noexcept(0).valid());
        EXPECT_THROW(index.get(plain.rbegin()->first + 1), osmium::not_found);
    }
}

TEST(NodeLocationIndex, KeepsLocationsFromPoleToPoleAndNodesWithout)
{
    // Neighbours in id that lie the whole world apart, and nodes without a
    // location (an extract's cut-off ones), in one block and over blocks.
    const std::vector<osmium::Location> locations = {osmium::Location{-1800000000, -900000000},
                                                     osmium::Location{1800000000, 900000000},
                                                     osmium::Location{},
                                                     osmium::Location{0, 0},
                                                     osmium::Location{1800000000, -900000000},
                                                     osmium::Location{},
                                                     osmium::Location{-1800000000, 900000000},
                                                     osmium::Location{95209000, 471410000},
                                                     osmium::Location{95209001, 471409999}};
    NodeLocationIndex index;
    const std::uint64_t count = 3 * NodeLocationIndex::BlockNodes;
    for (std::uint64_t id = 1; id <= count; ++id)
        index.set(id, locations[id % locations.size()]);
    for (std::uint64_t id = 1; id <= count; ++id)
        EXPECT_EQ(index.get_noexcept(id), locations[id % locations.size()]) << id;
}
