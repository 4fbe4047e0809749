#pragma once
// Decodes an RMC sentence into the read-out texts, the course and speed of
// the fix and the dashboard needles' end points. Fields are read as NMEA
// 0183 writes them (any number of decimals); the texts come out in the
// fixed forms the window shows: speed "022,4" before the unit conversion,
// three-digit speed and course, Latid "52,01234" padded with "0" to 8
// characters, "00,00000" for a position without numeric degrees.

#include "navigator/gps/FixReadouts.h"
#include "navigator/gps/RmcSentence.h"

#include <QPoint>

namespace gps {

// What one sentence leaves for the next: unchanged where a sentence lacks
// the field.
struct FixState {
    FixReadouts texts;
    // Minute fractions in decimal degrees: a sentence whose minutes are not
    // numeric keeps the previous one.
    double latitudeFraction = 0;
    double longitudeFraction = 0;
    int currentCourse = 0;        // whole degrees, 0 to 360
    double currentSpeedKnots = 0; // knots
    QPoint speedNeedleEnd;        // dashboard twips
    QPoint compassNeedleEnd;      // dashboard twips
};

struct RmcSettings {
    int gmtOffset = 0; // hours added to UTC
    QString speedUnit; // "1" kmh, "2" mph, "3" kts; other values keep knots
};

// Decodes a sentence that readRmc found valid into state. True when the
// course field was decoded, so the needles are to be drawn again.
bool decodeRmc(const RmcSentence& sentence, const RmcSettings& settings, FixState& state);

} // namespace gps
