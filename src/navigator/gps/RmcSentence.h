#pragma once
// One received line read as an NMEA 0183 RMC sentence of any talker
// ($GPRMC, $GNRMC, $GLRMC ...): its fields split at the commas, the
// checksum after "*" checked when present. Pure: text in, fields out.

#include <QString>
#include <QStringList>
#include <optional>

namespace gps {

enum class RmcCheck {
    NotRmc,      // another sentence, garbage or an empty line
    BadChecksum, // an RMC whose checksum is present and does not match
    Valid,
};

// Field numbers after the sentence name, as NMEA counts them.
enum RmcField {
    UtcTime = 1,
    Status,
    Latitude,
    NorthSouth,
    Longitude,
    EastWest,
    SpeedKnots,
    CourseDegrees,
    Date,
};

struct RmcSentence {
    RmcCheck check = RmcCheck::NotRmc;
    // fields[0] is the sentence name ("$GNRMC"); fields[k] is field k.
    QStringList fields;

    // Field k, or nothing when the sentence ends before it.
    std::optional<QString> field(RmcField k) const;
};

// Reads a line with or without its CR LF, from its last "$" on.
RmcSentence readRmc(const QString& line);

// Whether a line holds a whole NMEA 0183 sentence of any kind, from its
// last "$" on: "$" or "!", a five-character name and its comma, and a
// checksum that holds when there is one. Text at a wrong baud rate, or a
// sentence cut by noise, is none.
bool isCompleteSentence(const QString& line);

} // namespace gps
