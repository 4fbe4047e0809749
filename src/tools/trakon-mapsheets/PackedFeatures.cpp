#include "PackedFeatures.h"

#include <cstring>

namespace mapsheets {

namespace {

// A chunk holds this many bytes, or one record larger than that.
constexpr std::size_t ChunkBytes = std::size_t(4) << 20;

void addVarint(std::vector<char>& out, std::uint64_t value)
{
    protozero::write_varint(std::back_inserter(out), value);
}

void addStep(std::vector<char>& out, std::int64_t step)
{
    addVarint(out, protozero::encode_zigzag64(step));
}

} // namespace

PackedFeatures::Place PackedFeatures::add(const char* name, const char* ref,
                                          std::span<const FixedPoint> points,
                                          std::span<const std::uint32_t> parts, FixedPoint origin)
{
    record_.clear();
    for (const char* text : {name, ref})
        if (text)
            record_.insert(record_.end(), text, text + std::strlen(text) + 1);
    addVarint(record_, parts.size());
    FixedPoint last = origin;
    auto point = points.begin();
    for (const std::uint32_t size : parts) {
        addVarint(record_, size);
        for (std::uint32_t k = 0; k < size; ++k, ++point) {
            addStep(record_, std::int64_t(point->x) - last.x);
            addStep(record_, std::int64_t(point->y) - last.y);
            last = *point;
        }
    }
    if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < record_.size()) {
        if (!chunks_.empty())
            chunks_.back().shrink_to_fit();
        chunks_.emplace_back().reserve(std::max(ChunkBytes, record_.size()));
    }
    std::vector<char>& chunk = chunks_.back();
    const Place at = (Place(chunks_.size() - 1) << 32) | chunk.size();
    chunk.insert(chunk.end(), record_.begin(), record_.end());
    return at;
}

PackedFeatures::Reader::Reader(const PackedFeatures& store, Place at, FixedPoint origin) : last_(origin)
{
    const std::vector<char>& chunk = store.chunks_[at >> 32];
    at_ = chunk.data() + (at & 0xffffffffu);
    end_ = chunk.data() + chunk.size();
}

QString PackedFeatures::Reader::text()
{
    const QString text = QString::fromUtf8(at_);
    at_ += std::strlen(at_) + 1;
    return text;
}

std::size_t PackedFeatures::bytes() const
{
    std::size_t all = 0;
    for (const std::vector<char>& chunk : chunks_)
        all += chunk.capacity();
    return all;
}

} // namespace mapsheets
