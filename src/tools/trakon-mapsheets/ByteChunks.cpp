/*
 * Opens a run in the last chunk if its spare capacity holds it, else in a new one, so appends
 * within the promised size never reallocate.
 */
#include "ByteChunks.h"

#include <algorithm>

namespace mapsheets {

namespace {

// A chunk holds this many bytes, or one run larger than that.
constexpr std::size_t ChunkBytes = std::size_t(4) << 20;

} // namespace

ByteChunks::Place ByteChunks::open(std::size_t bytes)
{
    if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < bytes) {
        if (!chunks_.empty())
            chunks_.back().shrink_to_fit();
        chunks_.emplace_back().reserve(std::max(ChunkBytes, bytes));
    }
    // For 10 bytes already in the second chunk this gives (1 << 32) | 10.
    return (Place(chunks_.size() - 1) << 32) | chunks_.back().size();
}

void ByteChunks::add(const char* bytes, std::size_t count)
{
    chunks_.back().insert(chunks_.back().end(), bytes, bytes + count);
}

std::size_t ByteChunks::bytes() const
{
    std::size_t all = 0;
    for (const std::vector<char>& chunk : chunks_)
        all += chunk.capacity();
    return all;
}

} // namespace mapsheets
