/*
 * Writes a feature's texts and points as one run of bytes and reads it back through a cursor that
 * only moves forward. The Reader must be given the origin add() had, and text() may be called only
 * for texts the record holds, as nothing in the bytes marks a missing one.
 */
#include "PackedFeatures.h"

#include <cstring>

namespace mapsheets {

PackedFeatures::Place PackedFeatures::add(const char* name, const char* ref,
                                          std::span<const FixedPoint> points,
                                          std::span<const std::uint32_t> parts, FixedPoint origin)
{
    // An upper bound: one line of two points takes at most 6 varints, 60 bytes, besides its texts.
    std::size_t most = protozero::max_varint_length * (1 + parts.size() + 2 * points.size());
    for (const char* text : {name, ref})
        if (text)
            most += std::strlen(text) + 1;
    const Place at = chunks_.open(most);
    for (const char* text : {name, ref})
        if (text)
            chunks_.add(text, std::strlen(text) + 1);
    chunks_.addVarint(parts.size());
    // Carried on from part to part: a second ring's first point is a step from the first ring's
    // last.
    FixedPoint last = origin;
    auto point = points.begin();
    for (const std::uint32_t size : parts) {
        chunks_.addVarint(size);
        for (std::uint32_t k = 0; k < size; ++k, ++point) {
            chunks_.addStep(last.x, point->x);
            chunks_.addStep(last.y, point->y);
            last = *point;
        }
    }
    return at;
}

PackedFeatures::Reader::Reader(const PackedFeatures& store, Place at, FixedPoint origin)
    : at_(store.chunks_.at(at)), end_(store.chunks_.endOf(at)), last_(origin)
{
}

QString PackedFeatures::Reader::text()
{
    const QString text = QString::fromUtf8(at_);
    at_ += std::strlen(at_) + 1;
    return text;
}

} // namespace mapsheets
