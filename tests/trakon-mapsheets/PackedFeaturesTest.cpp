// The features' packed records read back exactly: texts that are there or
// not (empty, non-ASCII), one point, lines and areas of several rings,
// steps across the whole range of the fixed point (a line over 180
// degrees), and records written across many chunks and one larger than a
// chunk, read back after all were written.

#include "tools/trakon-mapsheets/PackedFeatures.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using mapsheets::FixedPoint;
using mapsheets::PackedFeatures;

namespace {

// One case: what goes into the store and what has to come out. The sizes in parts add up to the
// number of points, in order: {4, 3, 3} splits ten points into an outer ring and two holes.
struct Record {
    const char* why;
    // No value means the text is absent, which is a different case from an empty string.
    std::optional<std::string> name, ref;
    std::vector<FixedPoint> points;
    std::vector<std::uint32_t> parts;
};

// Gives the lower corner of the points' bounding box, which need not be one of the points: the
// three of "Landstrasse" give 95209000, 471405000. Writing and reading both derive the origin
// here, so that they agree on it.
FixedPoint originOf(const std::vector<FixedPoint>& points)
{
    mapsheets::FixedBox box;
    for (const FixedPoint p : points)
        box.extend(p);
    return box.min;
}

PackedFeatures::Place add(PackedFeatures& store, const Record& r)
{
    // An absent text goes in as a null pointer, an empty one as a pointer to "".
    return store.add(r.name ? r.name->c_str() : nullptr, r.ref ? r.ref->c_str() : nullptr, r.points, r.parts,
                     originOf(r.points));
}

// Reads in the order the record was given: texts, number of parts, then each part's size and its
// points. The reader moves forward with each call, so a call left out or added would misread all
// that follows.
void expectReadBack(const PackedFeatures& store, PackedFeatures::Place at, const Record& r)
{
    SCOPED_TRACE(r.why);
    PackedFeatures::Reader reader(store, at, originOf(r.points));
    // Whether a text is there is taken from the expected record, not asked of the reader.
    if (r.name) {
        EXPECT_EQ(reader.text(), QString::fromStdString(*r.name));
    }
    if (r.ref) {
        EXPECT_EQ(reader.text(), QString::fromStdString(*r.ref));
    }
    // A wrong count ends this helper only; the caller's loop still goes on to the next record.
    ASSERT_EQ(reader.parts(), r.parts.size());
    size_t k = 0;
    for (const std::uint32_t size : r.parts) {
        ASSERT_EQ(reader.points(), size);
        for (std::uint32_t n = 0; n < size; ++n, ++k) {
            const FixedPoint p = reader.point();
            ASSERT_EQ(p.x, r.points[k].x) << "point " << k;
            ASSERT_EQ(p.y, r.points[k].y) << "point " << k;
        }
    }
    // Parts that add up to fewer points than the record has would leave the last ones uncompared.
    EXPECT_EQ(k, r.points.size());
}

} // namespace

TEST(PackedFeatures, RecordsReadBackExactly)
{
    // In the last case a single step can exceed 32 bits signed: from INT32_MIN to INT32_MAX it is
    // 4294967295.
    const std::vector<Record> records = {
        {"a place: a name and one point", "Vaduz", std::nullopt, {{95209000, 471410000}}, {1}},
        {"a road with a name and a number",
         "Landstrasse",
         "28",
         {{95209000, 471410000}, {95210123, 471409876}, {95212000, 471405000}},
         {3}},
        {"a road with a number only", std::nullopt, "A13", {{1, 2}, {3, 4}}, {2}},
        {"no texts", std::nullopt, std::nullopt, {{-5, -7}, {5, 7}}, {2}},
        {"an empty name and letters beyond ASCII", "", "Triesen–Städtle ﬁ 東京", {{0, 0}, {10, 10}}, {2}},
        {"an area of an outer ring and two holes",
         "Wald",
         std::nullopt,
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {10, 10}, {20, 10}, {20, 20}, {50, 50}, {60, 50}, {60, 60}},
         {4, 3, 3}},
        {"steps over the whole range: a line across 180 degrees, poles to poles",
         std::nullopt,
         std::nullopt,
         {{1799999999, -899999999},
          {-1800000000, 900000000},
          {1800000000, -900000000},
          {INT32_MIN, INT32_MAX},
          {INT32_MAX, INT32_MIN}},
         {5}},
    };
    PackedFeatures store;
    std::vector<PackedFeatures::Place> places;
    for (const Record& r : records)
        places.push_back(add(store, r));
    for (size_t k = 0; k < records.size(); ++k)
        expectReadBack(store, places[k], records[k]);
}

TEST(PackedFeatures, RecordsStayWhereTheyAreAcrossChunksAndOneLargerThanAChunk)
{
    // Some 20 MB of records, so several chunks, with one record of some
    // 5 MB amid them, each read back after all were written.
    std::vector<Record> records;
    for (int k = 0; k < 3000; ++k) {
        Record r{"a line of many points", "Weg " + std::to_string(k), std::nullopt, {}, {}};
        const std::uint32_t size = 500 + k % 700;
        // The sum is unsigned and wraps below zero; the cast turns it back, so n = 0 and k = 5
        // give y = -5.
        for (std::uint32_t n = 0; n < size; ++n)
            r.points.push_back({std::int32_t(n * 3001 % 200000 + k), std::int32_t(n * 7919 % 300000 - k)});
        r.parts = {size};
        records.push_back(std::move(r));
        if (k == 1500) {
            Record large{"one record larger than a chunk", "Küste", std::nullopt, {}, {}};
            // x swings by 3400000000 at each point, which keeps the steps long.
            for (std::int32_t n = 0; n < 800000; ++n)
                large.points.push_back({n % 2 ? 1700000000 : -1700000000, n});
            large.parts = {800000};
            records.push_back(std::move(large));
        }
    }
    PackedFeatures store;
    std::vector<PackedFeatures::Place> places;
    for (const Record& r : records)
        places.push_back(add(store, r));
    // Guards the test itself: records packed into less would no longer span the chunks it is
    // about.
    EXPECT_GT(store.bytes(), size_t(12) << 20) << "several chunks";
    for (size_t k = 0; k < records.size(); ++k)
        expectReadBack(store, places[k], records[k]);
}
