#pragma once
// The fix as the main window shows it: texts named after their read-out
// boxes, made from a fix and the settings in the fixed forms of the
// window: three-digit speed and course, Latid "52,01234" padded with "0" to
// 8 characters, the hour without a leading zero.

#include "navigator/gps/Fix.h"
#include "settings/SettingsRecord.h"

#include <QString>

namespace gps {

struct FixReadouts {
    QString Tijds;  // time "H:mm:ss", local by GmtOffset
    QString Datum;  // date "dd-mm-yyyy"
    QString Latid;  // degrees without sign, decimal comma, at least 8 characters
    QString Longi;  // as Latid
    QString NSText; // "N" or "S"
    QString EWText; // "E" or "W"
    QString Speed;  // in the unit of Smode, at least three digits
    QString Smode;  // "kmh", "mph" or "kts"
    QString Koers;  // course in whole degrees, three digits
    QString Windr;  // compass text of the course
    bool operator==(const FixReadouts&) const = default;
};

struct ReadoutSettings {
    int gmtOffset = 0; // hours added to UTC
    settings::SpeedUnit speedUnit = settings::SpeedUnit::Kmh;
};

// The texts after a fix: what the fix does not give (a void fix's position,
// speed and course; a field the sentence lacks) keeps its text from shown.
FixReadouts readoutsOf(const Fix& fix, const ReadoutSettings& settings, const FixReadouts& shown);

// The whole speed in the display unit as the Speed read-out shows it: 0
// above 999; the knots' first decimal for an unknown unit.
int shownSpeed(const Fix& fix, settings::SpeedUnit unit);

} // namespace gps
