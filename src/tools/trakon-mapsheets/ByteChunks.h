#pragma once
// Bytes in chunks of a few megabytes that never move once written: a
// store that grows to a country's size without ever holding its bytes
// twice, as a growing array does while it moves them. A run of bytes
// written together stays in one chunk; its place is its chunk in the
// upper 32 bits and its first byte in the chunk in the lower.

#include <protozero/varint.hpp>

#include <cstdint>
#include <iterator>
#include <vector>

namespace mapsheets {

class ByteChunks {
public:
    using Place = std::uint64_t;

    // Makes room for a run of at most bytes bytes in one chunk and gives
    // the place of its first byte.
    Place open(std::size_t bytes);
    // Adds to the run opened last.
    void add(const char* bytes, std::size_t count);
    void addVarint(std::uint64_t value)
    {
        protozero::write_varint(std::back_inserter(chunks_.back()), value);
    }
    // The step from one coordinate to the next (readStep), as a zigzag varint.
    void addStep(std::int32_t from, std::int32_t to)
    {
        addVarint(protozero::encode_zigzag64(std::int64_t(to) - from));
    }

    // The byte at a place, and the end of the bytes of its chunk.
    const char* at(Place place) const { return chunks_[place >> 32].data() + (place & 0xffffffffu); }
    const char* endOf(Place place) const
    {
        const std::vector<char>& chunk = chunks_[place >> 32];
        return chunk.data() + chunk.size();
    }

    // The bytes the chunks take, their unused ends included.
    std::size_t bytes() const;

private:
    std::vector<std::vector<char>> chunks_;
};

// The coordinate that the step at *at (addStep) leads to from from; *at
// moves past it. A step may span more than an int32 (from -180 to 180
// degrees): added modulo 2^32, it lands on the coordinate all the same.
inline std::int32_t readStep(std::int32_t from, const char** at, const char* end)
{
    const std::uint64_t step = protozero::decode_zigzag64(protozero::decode_varint(at, end));
    return std::int32_t(std::uint32_t(from) + std::uint32_t(step));
}

} // namespace mapsheets
