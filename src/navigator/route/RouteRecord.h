#pragma once
// One record of the route log: where the vehicle was at one navigation
// cycle. On disk exactly 56 bytes, packed, little-endian:
//
//   0  kind "M"             1  time (double, seconds since 1995-01-01 00:00 local)
//   9  latitude letter     10  latitude (double, decimal degrees, no sign)
//  18  longitude letter    19  longitude (double, decimal degrees, no sign)
//  27  speed (int32, whole knots)   31  SpeedUnit character ("1", "2", "3")
//  32  reserved (int32)    36  course (int32, whole degrees)
//  40..55  four reserved int32
//
// The all-zero record (kind and letters 0) opens every block of the log.
// Encoding and decoding are pure: value in, bytes out and back.

#include <QByteArray>
#include <QDateTime>
#include <array>
#include <cstdint>
#include <optional>

namespace route {

inline constexpr int RouteRecordSize = 56;

struct RouteRecord {
    char kind = 0;               // 'M' for a recorded position
    double time = 0;             // whole seconds since 1 January 1995 00:00:00, local clock
    char latitudeLetter = 0;     // 'N' or 'S' as the read-out showed it
    double latitude = 0;         // decimal degrees, magnitude
    char longitudeLetter = 0;    // 'E' or 'W'
    double longitude = 0;        // decimal degrees, magnitude
    std::int32_t speedKnots = 0; // speed over ground, fraction dropped
    char speedUnit = 0;          // the SpeedUnit setting: '1' kmh, '2' mph, '3' kts
    std::int32_t reserved1 = 0;
    std::int32_t course = 0; // whole degrees
    std::array<std::int32_t, 4> reserved2{};

    bool operator==(const RouteRecord&) const = default;
};

// The 56 bytes of a record.
QByteArray encodeRouteRecord(const RouteRecord& record);
// A record from the first 56 bytes of bytes; nothing when fewer are given.
std::optional<RouteRecord> decodeRouteRecord(const QByteArray& bytes);

// Whole seconds from 1 January 1995 00:00:00 to a local time (negative
// before it); the record's time field.
double secondsSince1995(const QDateTime& localTime);
// The local time of a record's time field; an invalid QDateTime for a
// field that is no time of a drive (not a number, or thousands of years
// from 1995: a damaged log).
QDateTime timeOfRecord(double seconds);

} // namespace route
