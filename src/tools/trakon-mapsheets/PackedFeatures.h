#pragma once
// The features' names, road numbers and points, packed: a country's
// features hold some 150 M points, which as plain coordinates (8 bytes a
// point) would take as much memory again as the node locations they came
// from. A feature's record is its name and its road number when it has
// them (UTF-8, each ended by a zero byte), the number of its parts (an
// area's rings; one for a line or a place), and each part's number of
// points with the points, each as the step from the point before (the
// first from an origin the caller keeps, the feature's south-west corner)
// in zigzag varints: the nodes of a way lie metres apart, so a point takes
// some 4 bytes.
//
#include "ByteChunks.h"
#include "FixedPoint.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace mapsheets {

class PackedFeatures {
public:
    using Place = ByteChunks::Place;

    // Packs a record. name and ref may be null (the feature has none);
    // parts gives the number of points of each part, whose points follow
    // one another in points.
    Place add(const char* name, const char* ref, std::span<const FixedPoint> points,
              std::span<const std::uint32_t> parts, FixedPoint origin);

    // Reads a record back in the order it was written: the texts it has,
    // then parts(), then for each part points() and as many point().
    class Reader {
    public:
        Reader(const PackedFeatures& store, Place at, FixedPoint origin);
        QString text();
        std::uint32_t parts() { return std::uint32_t(protozero::decode_varint(&at_, end_)); }
        std::uint32_t points() { return parts(); }
        FixedPoint point()
        {
            last_ = {readStep(last_.x, &at_, end_), readStep(last_.y, &at_, end_)};
            return last_;
        }

    private:
        const char* at_;
        const char* end_;
        FixedPoint last_;
    };

    // The bytes the records take, chunks' unused ends included.
    std::size_t bytes() const { return chunks_.bytes(); }

private:
    ByteChunks chunks_;
};

} // namespace mapsheets
