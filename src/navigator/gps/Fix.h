#pragma once
// One fix of the receiver as numbers: what an RMC sentence says, checked.
// The decoder makes it, the read-outs, the map, the route log and the
// spoken report take it from here. Angles in degrees, speed in knots,
// time in UTC.

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

namespace gps {

// The receiver's time of day, UTC; second 60 is a leap second.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const TimeOfDay&) const = default;
};

// A latitude or longitude as the sentence gives it: whole degrees and the
// minutes with every decimal the receiver sent.
struct Coordinate {
    int degrees = 0;
    double minutes = 0; // 0 <= minutes < 60: 27.45123' is 27.45123
    QChar hemisphere;   // 'N' or 'S', 'E' or 'W'
    bool operator==(const Coordinate&) const = default;
};

struct Fix {
    // Missing or unreadable fields are empty: the read-outs keep their texts.
    std::optional<TimeOfDay> time; // UTC
    std::optional<QDate> date;
    // Only a valid fix has a position, a speed and a course; a void one
    // (status V, or a field out of its range) gives its time and date alone.
    bool valid = false;
    std::optional<Coordinate> latitude;
    std::optional<Coordinate> longitude;
    std::optional<int> speedTenths;  // speed over ground, tenths of a knot
    std::optional<int> courseTenths; // course over ground, tenths of a degree
    // Why a sentence with a good checksum was made void: the field and its
    // text, for the serial log box. Empty for a status V without faults.
    QString fault;

    bool hasPosition() const { return valid && latitude && longitude; }
    double speedKnots() const { return speedTenths.value_or(0) / 10.0; }
    // Whole degrees, halves to even; 0 without a course.
    int wholeCourse() const;
};

// Decimal degrees of a coordinate as the read-outs show it, without sign.
// Zero minutes keep a hundred-thousandth of a degree, so that the
// read-out's padding with "0" never lengthens the whole degrees.
double shownDegrees(const Coordinate& c);
// The same, south and west negative: where the map puts the cross.
double signedDegrees(const Coordinate& c);

} // namespace gps
