#pragma once
// The speed units of the read-outs, the reports and the route log, in one
// table: the SpeedUnit code, the unit word, its factors and its word clip.
// The system's mile is 1.654 km (not the statute mile), so a knot is 1.1197
// mph in the read-outs, while a derived speed in km/h is divided by 1.654.

#include <QString>
#include <QStringView>
#include <span>

namespace settings {

// The speed unit of the read-outs and reports: SpeedUnit "1", "2", "3".
enum class SpeedUnit { Kmh, Mph, Knots, Unknown };

inline constexpr double KmhPerKnot = 1.852;
inline constexpr double KmPerMile = 1.654;   // the system's mile
inline constexpr double MphPerKnot = 1.1197; // the read-outs' factor, not KmhPerKnot / KmPerMile

struct SpeedUnitRow {
    SpeedUnit unit;
    char code;         // the SpeedUnit field, also the route record's unit character
    const char* word;  // the Smode read-out; the word clip is this word's prompt
    double perKnot;    // units in one knot, for a speed in knots
    double kmhPerUnit; // km/h in one unit, for a speed derived in km/h
};

// Every known unit, in code order.
std::span<const SpeedUnitRow> speedUnits();

// The unit of a SpeedUnit text or route record character: exactly "1", "2"
// or "3"; Unknown for any other.
SpeedUnit speedUnitOfCode(QStringView code);
SpeedUnit speedUnitOfCode(char code);

// The unit's word in the read-outs ("kmh", "mph", "kts"), also the prompt
// of its word clip (kmh.WAV); empty for an unknown unit.
QString speedUnitWord(SpeedUnit unit);

// Int(knots x the unit's factor), as the read-outs convert a received
// speed; an unknown unit keeps the knots.
double wholeSpeedFromKnots(double knots, SpeedUnit unit);

// Int(km/h / km/h in a unit), as a speed derived from a track is
// converted; 0 for an unknown unit.
double wholeSpeedFromKmh(double kmh, SpeedUnit unit);

} // namespace settings
