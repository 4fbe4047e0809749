#pragma once
// Taking values from the front of a fuzz input and leaving the rest as the
// reader's bytes, so that one input steers both the settings around a
// reader and what it reads.
#include <QByteArray>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The next byte, or 0 when none is left.
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // A 16-bit number from the next two bytes.
    int word()
    {
        const int high = byte();
        return high << 8 | byte();
    }
    // A double from the next eight bytes (any bit pattern: NaN, infinities).
    double number()
    {
        // The first byte lowest, as the bytes lie in memory on the machines
        // the stored inputs were found on. Built in a number, not in an
        // array: GCC 12 warns of an overflow of the array that cannot happen.
        std::uint64_t bits = 0;
        for (unsigned shift = 0; shift < 64; shift += 8)
            bits |= std::uint64_t(byte()) << shift;
        return std::bit_cast<double>(bits);
    }
    // The next count bytes, or fewer when the input ends.
    QByteArray bytes(std::size_t count)
    {
        const std::size_t n = std::min(count, size_ - at_);
        QByteArray taken(reinterpret_cast<const char*>(data_ + at_), qsizetype(n));
        at_ += n;
        return taken;
    }
    // What is left.
    QByteArray rest() { return bytes(size_ - at_); }
    bool empty() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace fuzz
