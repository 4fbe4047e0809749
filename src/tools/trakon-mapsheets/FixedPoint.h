#pragma once
// Positions as the extract gives them: 1e-7 degree in 32 bits, and the
// boxes around them.

#include <algorithm>
#include <cstdint>

namespace mapsheets {

struct FixedPoint {
    std::int32_t x = 0; // longitude, 1e-7 degree
    std::int32_t y = 0; // latitude
};
inline constexpr double FixedPerDegree = 1e7;

struct FixedBox {
    FixedPoint min{INT32_MAX, INT32_MAX}, max{INT32_MIN, INT32_MIN};
    bool empty() const { return min.x > max.x; }
    void extend(FixedPoint p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool intersects(const FixedBox& o) const
    {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

} // namespace mapsheets
