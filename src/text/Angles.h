#pragma once
// Pi as every angle conversion of the system takes it: 3.14159265359, not
// the full double, so that angles, needles and distances come out as the
// system's own arithmetic gives them.

namespace text {

inline constexpr double Pi = 3.14159265359;

// degrees x Pi / 180
constexpr double radiansOf(double degrees)
{
    return degrees * Pi / 180.0;
}

// radians x 180 / Pi
constexpr double degreesOf(double radians)
{
    return radians * 180 / Pi;
}

} // namespace text
